/*
 * Builds tour records from script arguments, passes them to the client, and prints the tours and
 * views it lists. BuildTour fills a whole record before either tour verb hands it over, while
 * PrintTours and PrintViews collect their list before printing, since the number of projects comes
 * on the first line. Arguments are read by position, so their count must already fit the verb.
 */
#include "ProjectVerbs.h"

#include <cstring>

#include "EventPrinter.h"
#include "TarskClient.h"
#include "TarskRecords.h"
#include "VerbHelpers.h"

namespace {

// A tour whose one window entry the script gives, from args[first] on:
// stay time, window mode, window, device, channel, stream.
bool BuildTour(const char* name, const std::vector<long long>& args, size_t first, Tarsk_ProjectInfo& tour,
               std::string& why)
{
  // Checked at full width: narrowed first, 4294967296 would become window 0 and pass. A refused
  // window leaves tour untouched.
  const long long window = args[first + 2];
  if (window < 0 || window >= TARSK_PROJECT_WINDOWS) {
    why = "a tour window is 0 to 63";
    return false;
  }
  // Zeroing marks the other windows as not valid and, as the copy below stops one byte short,
  // keeps the name terminated. A null name stays empty.
  std::memset(&tour, 0, sizeof tour);
  if (name)
    std::strncpy(tour.Tour.Name, name, sizeof tour.Tour.Name - 1);
  tour.Tour.StayTime = static_cast<int32_t>(args[first]);
  tour.Tour.WindowMode = static_cast<int32_t>(args[first + 1]);
  Tarsk_ProjectWindow& entry = tour.Tour.Windows[window];
  entry.Valid = 1;
  entry.DeviceId = static_cast<int32_t>(args[first + 3]);
  entry.Channel = static_cast<int32_t>(args[first + 4]);
  entry.Stream = static_cast<int32_t>(args[first + 5]);
  return true;
}

// The windows that show something, as "window:device/channel/stream".
std::string ShownWindows(const Tarsk_ProjectWindow* windows)
{
  // With windows 0 and 5 valid this gives, for example, "0:1/2/0,5:1/3/1"; with none valid it
  // gives "-".
  std::string shown;
  for (int w = 0; w < TARSK_PROJECT_WINDOWS; ++w) {
    if (!windows[w].Valid)
      continue;
    shown += (shown.empty() ? "" : ",") + std::to_string(w) + ":" + std::to_string(windows[w].DeviceId) + "/" +
             std::to_string(windows[w].Channel) + "/" + std::to_string(windows[w].Stream);
  }
  return shown.empty() ? "-" : shown;
}

void PrintTours()
{
  std::vector<Tarsk_ProjectInfo> tours;
  Tarsk_ProjectInfo tour;
  for (int32_t more = Tarsk_Client_GetFirstTourProject(&tour); more == 1; more = Tarsk_Client_GetNextTourProject(&tour))
    tours.push_back(tour);
  // The first number is how many projects the walk returned, the second is the client's own count,
  // so a difference between them shows in the output.
  CEventPrinter::PrintLine("tours -> %d count %d", static_cast<int32_t>(tours.size()),
                           Tarsk_Client_GetTourProjectsCount());
  for (const Tarsk_ProjectInfo& t : tours)
    CEventPrinter::PrintLine("tour %d stay %d mode %d windows %s %.64s", t.Tour.Index, t.Tour.StayTime,
                             t.Tour.WindowMode, ShownWindows(t.Tour.Windows).c_str(), t.Tour.Name);
}

void PrintViews()
{
  std::vector<Tarsk_ProjectInfo> views;
  Tarsk_ProjectInfo view;
  for (int32_t more = Tarsk_Client_GetFirstViewProject(&view); more == 1; more = Tarsk_Client_GetNextViewProject(&view))
    views.push_back(view);
  CEventPrinter::PrintLine("views -> %d", static_cast<int32_t>(views.size()));
  for (const Tarsk_ProjectInfo& v : views)
    CEventPrinter::PrintLine("view %d mode %d windows %s %.64s", v.View.ID, v.View.WindowMode,
                             ShownWindows(v.View.Windows).c_str(), v.View.Name);
}

using TarskHarness::PrintResult;

// A verb added here needs a branch in CallProjectVerb too, which otherwise returns true having
// printed nothing.
const char* const kProjectVerbs[] = {"addtour", "edittour", "removetour", "tours", "createview", "removeview", "views"};

}  // namespace

bool IsProjectVerb(const std::string& verb)
{
  for (const char* name : kProjectVerbs) {
    if (verb == name)
      return true;
  }
  return false;
}

bool CallProjectVerb(const std::string& verb, const std::vector<const char*>& texts,
                     const std::vector<long long>& args, std::string& why)
{
  const auto arg = [&args](size_t i) { return static_cast<int32_t>(args[i]); };
  // Left unset here; only the two verbs that call BuildTour use it, and only after that call
  // succeeds.
  Tarsk_ProjectInfo tour;
  if (verb == "addtour") {
    // The name is argument 0, so the numbers start at 1: "addtour Night 10 4 2 1 0 0" means stay
    // 10, mode 4, window 2, device 1, channel 0, stream 0. For edittour the tour's index comes
    // first, which moves everything up by one.
    if (!BuildTour(texts[0], args, 1, tour, why))
      return false;
    const int32_t result = Tarsk_Client_AppendTourProject(&tour);
    // BuildTour zeroed Index, so any other number printed here was written by the append call.
    CEventPrinter::PrintLine("%s -> %d index %d", verb.c_str(), result, tour.Tour.Index);
  } else if (verb == "edittour") {
    if (!BuildTour(texts[1], args, 2, tour, why))
      return false;
    PrintResult(verb, Tarsk_Client_EditTourProject(arg(0), &tour));
  } else if (verb == "removetour") {
    PrintResult(verb, Tarsk_Client_RemoveTourProject(arg(0)));
  } else if (verb == "tours") {
    PrintTours();
  } else if (verb == "createview") {
    PrintResult(verb, Tarsk_Client_CreateViewProject(texts[0], arg(1), arg(2)));
  } else if (verb == "removeview") {
    PrintResult(verb, Tarsk_Client_RemoveViewProject(arg(0)));
  } else if (verb == "views") {
    PrintViews();
  }
  return true;
}
