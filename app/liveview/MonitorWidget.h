#pragma once

#include "VideoWidget.h"

class QComboBox;
class QToolButton;

// The cell of the live-view grid: the base cell whose title bar carries a
// video-proportion box and the record, snapshot, audio, PTZ, colour and
// close buttons. Every click becomes a signal for the grid; the grid drives
// the record and audio buttons' check state back.
class CMonitorWidget : public CVideoWidget {
  Q_OBJECT

public:
  CMonitorWidget(QWidget* parent, int cellNumber, int style);

  QComboBox* proportionBox() const { return m_proportionBox; }
  QToolButton* audioButton() const { return m_audioButton; }
  QToolButton* closeButton() const { return m_closeButton; }
  QToolButton* recordButton() const { return m_recordButton; }
  QToolButton* snapshotButton() const { return m_snapshotButton; }
  QToolButton* ptzButton() const { return m_ptzButton; }
  QToolButton* colorButton() const { return m_colorButton; }

signals:
  void sig_onPtzClicked();

public slots:
  void slot_setBtnCheck(Btn_Type_EX type, bool checked) override;
  void slot_resetWnd() override;
  void slot_onStopClick();
  void slot_onRecordClick();
  void slot_onCaptureClick();
  void slot_onAudioClick();
  void onPtzClick();
  void onColorClick();
  void onShowPtzWidget(bool show);

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void buildProportionBox();
  QToolButton* addButton(const char* off, const char* on, const char* selected, bool checkable, bool painted,
                         void (CMonitorWidget::*slot)());
  void retranslate();

  QToolButton* m_audioButton = nullptr;
  QToolButton* m_closeButton = nullptr;
  QToolButton* m_recordButton = nullptr;
  QToolButton* m_snapshotButton = nullptr;
  QToolButton* m_ptzButton = nullptr;
  QToolButton* m_colorButton = nullptr;
  QComboBox* m_proportionBox = nullptr;
};
