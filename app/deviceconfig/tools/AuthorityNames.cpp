/*
 * Holds the fixed table of device names and turns it into two parallel lists, the names and their
 * texts. QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it unchanged,
 * so the table needs no translator when it is set up; translated() does the lookup later, and
 * displayText() finds a text by the position of its name. The table must hold exactly
 * kAuthorityNameCount entries: one more does not compile, and one fewer leaves a null pointer at
 * the end that translated() would still visit.
 */
#include "AuthorityNames.h"

#include <QCoreApplication>

// In the order the device's lists have always used ("Replay_16" after
// "Replay_20" included): a translation catalogue and older lists rely on it.
const char* const kAuthorityNames[kAuthorityNameCount] = {
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Account"), QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmIO"), QT_TRANSLATE_NOOP("CUserManagerConfig", "AutoMaintain"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Backup"), QT_TRANSLATE_NOOP("CUserManagerConfig", "ChannelTitle"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "CommConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "CtrlPanel"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "DefaultConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "DelLog"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "EncodeConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "GeneralConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "ModifyLanguage"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "ModifyVideoMode"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_01"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_02"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_03"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_04"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_05"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_06"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_07"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_08"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_09"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_10"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_11"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_12"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_13"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_14"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_15"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_16"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_17"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_18"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_19"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_20"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_21"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_22"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_23"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_24"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_25"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_26"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_27"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_28"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_29"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_30"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_31"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor_32"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "NetConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "OutputConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "PTZControl"), QT_TRANSLATE_NOOP("CUserManagerConfig", "PtzConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "QueryLog"), QT_TRANSLATE_NOOP("CUserManagerConfig", "TourConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Record"), QT_TRANSLATE_NOOP("CUserManagerConfig", "RecordConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_01"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_02"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_03"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_04"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_05"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_06"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_07"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_08"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_09"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_10"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_11"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_12"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_13"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_14"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_15"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_17"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_18"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_19"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_20"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_16"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_21"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_22"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_23"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_24"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_25"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_26"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_27"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_28"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_29"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_30"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_31"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay_32"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "ShutDown"), QT_TRANSLATE_NOOP("CUserManagerConfig", "StorageManager"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "SysInfo"), QT_TRANSLATE_NOOP("CUserManagerConfig", "SysUpgrade"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Talk_01"), QT_TRANSLATE_NOOP("CUserManagerConfig", "VideoConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "IPCCamera"), QT_TRANSLATE_NOOP("CUserManagerConfig", "DigitalManager"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "ColorConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "TVadjustConfig"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "AlarmOutConfig"), QT_TRANSLATE_NOOP("CUserManagerConfig", "Monitor"),
    QT_TRANSLATE_NOOP("CUserManagerConfig", "Replay"), QT_TRANSLATE_NOOP("CUserManagerConfig", "ImExport"),
};

// A call builds new lists from the table, with texts in the language of the translators installed
// at that moment. Lists made earlier keep their old texts after a language change, so a caller
// that wants the new ones must call this again.
AuthorityNameLists AuthorityNameLists::translated()
{
  AuthorityNameLists lists;
  // Both lists grow by one entry per pass, which keeps them in step: "Account" becomes entry 0 of
  // both, "Replay_20" entry 72 and "Replay_16" entry 73. Adding to one list alone would pair the
  // later names with the wrong texts.
  for (const char* name : kAuthorityNames) {
    // This stays untranslated because displayText() searches for it. Latin-1 is enough, as the
    // table's names are plain ASCII.
    lists.names << QString::fromLatin1(name);
    // The context must equal the one in the table's entries, since a translation is found by
    // context and source text together. When none is found, translate() returns the source text,
    // so the operator sees "ShutDown" and not an empty line.
    lists.texts << QCoreApplication::translate("CUserManagerConfig", name);
  }
  return lists;
}

QString AuthorityNameLists::displayText(const QString& deviceName) const
{
  // The match is exact and case-sensitive: "Replay_1" does not find "Replay_01". A name that is
  // not in the list gives -1.
  const qsizetype index = names.indexOf(deviceName);
  // Both lists are public and can be filled separately, so the index is checked against texts too;
  // a shorter texts list then yields the device name where at() would run out of range. With the
  // lists from translated(), "ShutDown" is found at 86 and gives texts[86].
  return index >= 0 && index < texts.size() ? texts.at(index) : deviceName;
}
