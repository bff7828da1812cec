// Opens a vendor SDK's shared library from the program directory, or from
// beside the executable when $AMBREL_HOME points elsewhere.
#pragma once

class CSdkLibraryFile {
public:
  // The dlopen handle, or null. The library stays loaded for the life of the
  // process: connectors keep calling it.
  static void* Open(const char* fileName);
  // The function of that name in the library; null when either is missing.
  template <typename Fn>
  static void Fill(void* library, const char* name, Fn& slot)
  {
    slot = reinterpret_cast<Fn>(Symbol(library, name));
  }

private:
  static void* Symbol(void* library, const char* name);
};
