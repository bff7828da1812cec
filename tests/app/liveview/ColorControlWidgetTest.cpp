// The colour panel: what each slider sends, the single signal of "Reset", the
// silent load of a window's values and the panel's place on the screen.
#include "liveview/ColorControlWidget.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the colour panel through its child widgets, found by object name, and compares the
// signals it sends with the values it shows. A slider moved by hand sends all four values in the
// order brightness, contrast, saturation, hue, while setColorValues moves the same sliders without
// a signal. Reset lies between the two: it moves four sliders but sends one colorChanged, followed
// by defaultColor. The helpers look widgets up by name, so renaming a child in the panel breaks
// these tests even when its behaviour stays the same.
QSlider* slider(const CColorControlWidget& panel, const char* name)
{
  auto* found = panel.findChild<QSlider*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A missing label gives an empty string, so the comparison in the caller fails with a message
// instead of the test crashing on a null pointer.
QString valueText(const CColorControlWidget& panel, const char* name)
{
  const auto* label = panel.findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QString();
}

// Two buttons share the object name "ColorToolButton", so the text is what tells Reset from the
// other one. Null when no button reads "Reset"; callers assert on that before they click.
QToolButton* resetButton(const CColorControlWidget& panel)
{
  for (QToolButton* button : panel.findChildren<QToolButton*>(QStringLiteral("ColorToolButton"))) {
    if (button->text() == QLatin1String("Reset"))
      return button;
  }
  return nullptr;
}

// Turns the recorded arguments of one signal into plain ints, in the order the signal declares
// them.
QList<int> values(const QList<QVariant>& arguments)
{
  QList<int> out;
  for (const QVariant& v : arguments)
    out << v.toInt();
  return out;
}

}  // namespace

TEST(CColorControlWidget, ShowsFourSlidersOfOneTo128AndOnlyTheResetButton)
{
  CColorControlWidget panel;
  EXPECT_EQ(panel.objectName(), "ColorControlWidget");
  EXPECT_EQ(panel.windowTitle(), "VideoColor");
  EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
  for (const char* name : {"m_chromaSlider", "m_hueSlider", "m_contrastSlider", "m_saturationSlider"}) {
    QSlider* s = slider(panel, name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->minimum(), 1) << name;
    EXPECT_EQ(s->maximum(), 128) << name;
    EXPECT_EQ(s->value(), 64) << name;  // as its value label says
  }
  QToolButton* reset = resetButton(panel);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->size(), QSize(70, 21));
  const auto buttons = panel.findChildren<QToolButton*>(QStringLiteral("ColorToolButton"));
  ASSERT_EQ(buttons.size(), 2);
  // The panel has not been shown here, so isVisible would be false for both buttons. isHidden
  // still tells the one that was hidden on purpose.
  for (QToolButton* button : buttons)
    EXPECT_EQ(button->isHidden(), button != reset) << button->text().toStdString();
}

TEST(CColorControlWidget, ASliderSendsItsNewValueWithTheOtherThree)
{
  CColorControlWidget panel;
  // None of the four values is 100, so each setValue(100) below is a real change; a QSlider stays
  // silent when it is set to the value it already has.
  panel.setColorValues(10, 20, 30, 40);
  QSignalSpy spy(&panel, &CColorControlWidget::colorChanged);
  const struct {
    const char* slider;
    const char* label;
    QList<int> sent;  // brightness, contrast, saturation, hue
  } cases[] = {
      {"m_contrastSlider", "m_contrastValue", {10, 100, 30, 40}},
      {"m_chromaSlider", "m_chromaValue", {100, 100, 30, 40}},
      {"m_saturationSlider", "m_saturationValue", {100, 100, 100, 40}},
      {"m_hueSlider", "m_hueValue", {100, 100, 100, 100}},
  };
  // The rows build on each other, as one panel serves them all: contrast goes first and gives 10,
  // 100, 30, 40, then brightness gives 100, 100, 30, 40. Changing the order of the rows changes
  // what they must expect.
  for (const auto& c : cases) {
    spy.clear();
    slider(panel, c.slider)->setValue(100);
    ASSERT_EQ(spy.count(), 1) << c.slider;
    EXPECT_EQ(values(spy.at(0)), c.sent) << c.slider;
    EXPECT_EQ(valueText(panel, c.label), "100") << c.label;
  }
}

TEST(CColorControlWidget, ResetSendsOneSignalOfDefaultsThenDefaultColor)
{
  CColorControlWidget panel;
  panel.show();
  panel.setColorValues(10, 20, 30, 40);
  // Both signals write into one list because their order matters, which two separate spies could
  // not show.
  QStringList heard;
  QObject::connect(&panel, &CColorControlWidget::colorChanged, [&](int b, int c, int s, int h) {
    heard << QStringLiteral("colorChanged(%1,%2,%3,%4)").arg(b).arg(c).arg(s).arg(h);
  });
  QObject::connect(&panel, &CColorControlWidget::defaultColor, [&] { heard << QStringLiteral("defaultColor"); });
  QToolButton* reset = resetButton(panel);
  ASSERT_NE(reset, nullptr);
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_EQ(heard, QStringList({"colorChanged(64,64,64,64)", "defaultColor"}));
  for (const char* label : {"m_chromaValue", "m_contrastValue", "m_saturationValue", "m_hueValue"})
    EXPECT_EQ(valueText(panel, label), "64") << label;
  // Sending is back on afterwards.
  slider(panel, "m_hueSlider")->setValue(65);
  // Two entries came from Reset and the third from moving hue from 64 to 65. If Reset left the
  // signals off, the count would stay at 2.
  EXPECT_EQ(heard.size(), 3);
}

TEST(CColorControlWidget, ALoadSetsTheSlidersSilentlyAndClampsToTheRange)
{
  const struct {
    const char* name;
    int given[4];     // brightness, contrast, saturation, hue
    int shown[4];
  } cases[] = {
      {"in range", {10, 20, 30, 40}, {10, 20, 30, 40}},
      {"clamped", {0, 200, 0, 200}, {1, 128, 1, 128}},
  };
  for (const auto& c : cases) {
    // A fresh panel starts with its sliders at 64, and no value in the table is 64, so the silence
    // is tested on sliders that really move.
    CColorControlWidget panel;
    QSignalSpy changed(&panel, &CColorControlWidget::colorChanged);
    QSignalSpy defaulted(&panel, &CColorControlWidget::defaultColor);
    panel.setColorValues(c.given[0], c.given[1], c.given[2], c.given[3]);
    EXPECT_EQ(changed.count(), 0) << c.name;
    EXPECT_EQ(defaulted.count(), 0) << c.name;
    // Both name lists follow the argument order of setColorValues, so index i means the same value
    // in given, shown, sliders and labels. The chroma slider is the one that holds brightness.
    const char* sliders[] = {"m_chromaSlider", "m_contrastSlider", "m_saturationSlider", "m_hueSlider"};
    const char* labels[] = {"m_chromaValue", "m_contrastValue", "m_saturationValue", "m_hueValue"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(slider(panel, sliders[i])->value(), c.shown[i]) << c.name << " " << sliders[i];
      EXPECT_EQ(valueText(panel, labels[i]), QString::number(c.shown[i])) << c.name << " " << labels[i];
    }
  }
}

TEST(CColorControlWidget, EveryResizeCentresThePanelOnThePrimaryScreen)
{
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  CColorControlWidget panel;
  panel.show();
  // The second size is 40 pixels wider than the screen's free area, so the centred position would
  // be -20. On an area that starts at 0 the left edge is then held at 0, which keeps the start of
  // the panel in view.
  for (const QSize& size : {QSize(300, 150), QSize(area.width() + 40, 200)}) {
    panel.resize(size);
    // The panel's own width and height are used, not the size asked for, because its layout may
    // not accept that size exactly.
    const QPoint expected(qMax(area.left(), (area.width() - panel.width()) / 2),
                          qMax(area.top(), (area.height() - panel.height()) / 2));
    EXPECT_EQ(panel.pos(), expected) << size.width();
  }
}
