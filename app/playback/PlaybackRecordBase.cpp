/*
 * Stores the gateway and window base for the record panels and gives each playback operation an
 * empty default, so a panel overrides what it supports.
 */
#include "playback/PlaybackRecordBase.h"

#include "gateway/GlobalLogic.h"

CPlaybackRecordBase::CPlaybackRecordBase(int windowBase, QWidget* parent)
    : QWidget(parent), m_gateway(CGlobalLogic::instance()), m_windowBase(windowBase)
{
}

void CPlaybackRecordBase::onPlayOrPause(int) {}
void CPlaybackRecordBase::StopPlayback(int) {}
void CPlaybackRecordBase::onPlayRecord(int) {}
void CPlaybackRecordBase::onPlaybackFasted(int) {}
void CPlaybackRecordBase::onPlaybackSlowed(int) {}
