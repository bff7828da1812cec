// The one place where the core's XML model files are opened, parsed and
// saved, with the result codes they share and the attribute readers and
// writers that give every model the same number and text rules.
#pragma once

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>

// Result codes shared by every XML model; each model adds its own codes for
// missing attributes.
enum XmlFileResult : int {
  kXmlOk = 0,
  kXmlNoPath = -101,      // no path given, or none stored
  kXmlFileFailed = -102,  // cannot be read or parsed, or cannot be written
  kXmlNoRoot = -201,      // the document lacks the model's root element
};

class CXmlDocumentFile
{
public:
  // Loads the file at path (UTF-8) into doc. kXmlNoPath for a null or empty
  // path; kXmlFileFailed when it is missing, not a regular file, unreadable
  // or not well-formed. When missing is given it tells whether nothing at
  // all stands at path, which a model uses to tell a first start from a
  // broken file.
  static int Load(const char* path, tinyxml2::XMLDocument& doc, bool* missing = nullptr);

  // Writes doc to path (UTF-8) through a temporary file in the same folder
  // that replaces the old file only once it is complete, so a crash never
  // leaves half a file. kXmlNoPath for a null or empty path; kXmlFileFailed
  // when the file cannot be written.
  static int Save(const char* path, const tinyxml2::XMLDocument& doc);

  // Appends the declaration every model writes first: version 1.0, UTF-8.
  static void AppendDeclaration(tinyxml2::XMLDocument& doc);

  // True for a null or empty path.
  static bool IsNoPath(const char* path);

  // Reads a decimal the way the C library's atoi does (leading blanks, an
  // optional sign, the digits that follow; anything after them is ignored,
  // no digits give 0). Digits beyond 64 bits wrap instead of overflowing.
  static int64_t ParseDecimal(const char* text);

  // Reads attribute name of element as ParseDecimal does into value, cut to
  // the field's width. False (value untouched) when the attribute is absent.
  template <typename T>
  static bool ReadNumber(const tinyxml2::XMLElement* element, const char* name, T& value)
  {
    const char* text = element->Attribute(name);
    if (!text)
      return false;
    value = static_cast<T>(ParseDecimal(text));
    return true;
  }

  // Reads a text attribute into a fixed-size field, always terminated and
  // cut at a character boundary. False (field untouched) when absent.
  static bool ReadText(const tinyxml2::XMLElement* element, const char* name, char* field, size_t size);
  template <size_t N>
  static bool ReadText(const tinyxml2::XMLElement* element, const char* name, char (&field)[N])
  {
    return ReadText(element, name, field, N);
  }

  // Copies a text into a fixed-size field as ReadText does; a null text
  // empties the field.
  static void CopyText(char* field, size_t size, const char* text);
  template <size_t N>
  static void CopyText(char (&field)[N], const char* text)
  {
    CopyText(field, N, text);
  }

  // Writes a signed ("%d") or unsigned ("%lu") decimal attribute.
  static void WriteSigned(tinyxml2::XMLElement* element, const char* name, int32_t value);
  static void WriteUnsigned(tinyxml2::XMLElement* element, const char* name, uint32_t value);
};

// The path a model that saves back to where it loaded from keeps. After a
// load that found a file it could not take in, saving back is refused, so
// that a broken or foreign file stays on disk as it was until a later load
// succeeds.
class CXmlStoredPath
{
public:
  static constexpr size_t kMaxBytes = 255;

  // Keeps path for saving. False (and nothing kept, saving refused) for a
  // null or empty path or one longer than kMaxBytes, which would name
  // another file if it were cut.
  bool Store(const char* path);
  // Records how the load from the stored path ended: saving back is allowed
  // after success or when no file was there yet.
  void SetLoadResult(int result, bool missing);
  // Loads the stored path and hands the document to parse; when there is
  // no document to parse, fileFailed gets Load's result instead. Records how
  // the load ended, as SetLoadResult does, and returns that result.
  template <typename Parse, typename FileFailed>
  int LoadDocument(Parse parse, FileFailed fileFailed)
  {
    tinyxml2::XMLDocument doc;
    bool missing = false;
    int result = CXmlDocumentFile::Load(m_path, doc, &missing);
    if (result == kXmlOk)
      result = parse(doc);
    else
      fileFailed(result);
    SetLoadResult(result, missing);
    return result;
  }
  const char* Path() const { return m_path; }
  // Writes doc to the stored path; kXmlNoPath when none is kept or saving is
  // refused after a failed load.
  int SaveDocument(const tinyxml2::XMLDocument& doc) const;

private:
  char m_path[kMaxBytes + 1] = {};  // path of the last load, UTF-8
  bool m_saveAllowed = false;       // false until a load leaves the file ours to write
};
