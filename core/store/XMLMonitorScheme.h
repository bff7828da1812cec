// One monitor scheme: numbered tasks of window layouts and named projects of
// task references, saved to and loaded from an XML file.
#pragma once

#include "store/XMLProject.h"
#include "store/XMLTask.h"
#include "store/XmlDocumentFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// An element of the scheme lacks one of its attributes.
constexpr int kSchemeNoAttribute = -202;

class XMLMonitorScheme
{
public:
  XMLMonitorScheme() = default;
  virtual ~XMLMonitorScheme() = default;

  // Empties the scheme, keeps path (UTF-8) for Save and loads it.
  int Load(const char* path);
  // Writes back to the path of the last load; kXmlNoPath before any load and
  // after a load that found a file it could not take in.
  int Save();
  int BuildDocument(tinyxml2::XMLDocument& doc) const;
  int ParseDocument(const tinyxml2::XMLDocument& doc);

  XMLTask* AddTask(const char* name, int32_t windowCount);
  int AddTaskObject(std::unique_ptr<XMLTask> task);
  bool HasTask(const char* name) const;
  XMLTask* FindTask(const char* name) const;
  XMLTask* FindTaskById(int32_t id) const;
  int RemoveTask(const char* name);
  int RemoveTaskById(int32_t id);
  void ClearTasks();
  XMLTask* FirstTask();
  XMLTask* NextTask();

  XMLProject* AddProject(const char* name);
  int AddProjectObject(std::unique_ptr<XMLProject> project);
  bool HasProject(const char* name) const;
  XMLProject* FindProject(const char* name) const;
  int RemoveProject(const char* name);
  void ClearProjects();
  XMLProject* FirstProject();
  XMLProject* NextProject();

  const char* Path() const { return m_path.Path(); }
  const char* LastError() const { return m_lastError; }
  int32_t IdCreator() const { return m_idCreator; }

private:
  int Fail(int result, const char* text);
  int MissingAttribute(const char* name);
  int ParseTasks(const tinyxml2::XMLElement* tasks);
  int ParseWindow(const tinyxml2::XMLElement* element, XMLTask* task);
  int ParseProjects(const tinyxml2::XMLElement* projects);
  void RemoveTaskAt(size_t position);
  void BuildTasks(tinyxml2::XMLElement* root) const;
  void BuildProjects(tinyxml2::XMLElement* root) const;

  CXmlStoredPath m_path;                                  // path of the last load
  std::vector<std::unique_ptr<XMLProject>> m_projects;    // in insertion order
  size_t m_projectCursor = 0;                             // project the walk stands on
  std::vector<std::unique_ptr<XMLTask>> m_tasks;          // in insertion order
  size_t m_taskCursor = 0;                                // task the walk stands on
  int32_t m_idCreator = 0;                                // the last task id given
  char m_lastError[1024] = {};                            // text of the last failure
};
