/*
 * Composes the texts from translated pieces, a page name looked up by record type and the
 * gateway's result text; joined() fixes the word order for loads and saves.
 */
#include "ConfigMessages.h"

#include "ConfigRecordTypes.h"
#include "gateway/GlobalLogic.h"

namespace config_messages {

QString joined(const QString& name, const QString& action, int result)
{
  // A type without a name still keeps its blank: the text then begins with it.
  return name + QLatin1Char(' ') + action + QLatin1Char(' ') + CGlobalLogic::errorString(result);
}

}  // namespace config_messages

QString CConfigMessages::loadFailed(int type, int result)
{
  return config_messages::joined(CConfigRecordTypes::loadName(type), tr("Get Config"), result);
}

QString CConfigMessages::saveResult(int type, int result)
{
  // The type plays no part here, so a caller that wants the overlay's wording must choose
  // channelNameTooLong() itself.
  if (result == kTimeLimitResult)
    return tr("this time  must be greater than 10 seconds");
  return config_messages::joined(CConfigRecordTypes::saveName(type), tr("Save Config"), result);
}

QString CConfigMessages::channelNameTooLong()
{
  return tr("channel name is too long");
}

QString CConfigMessages::restartTitle()
{
  return tr("Prompt");
}

QString CConfigMessages::restartQuestion(const QString& deviceName)
{
  const QString question = tr("Save Config") + QLatin1Char(' ') +
                           CGlobalLogic::errorString(TARSK_CLIENT_ERROR_DEVICE_FULL_OR_REBOOT) + QLatin1Char(',') +
                           tr("Whether to restart immediately?");
  // The two-argument arg() fills both markers in one pass, so a device named "%2" appears as it
  // is. An empty name drops the prefix with its colon.
  return deviceName.isEmpty() ? question : tr("%1: %2").arg(deviceName, question);
}

QString CConfigMessages::yes()
{
  return tr("Yes");
}

QString CConfigMessages::no()
{
  return tr("No");
}
