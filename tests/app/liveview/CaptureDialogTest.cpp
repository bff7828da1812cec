// The capture dialog over the real core: what it shows of a picture and its
// device, the format its path names, and the picture scaled into its label.
#include "liveview/CaptureDialog.h"

#include "GatewayTestSupport.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace CaptureDialogTest {

// Covers the capture dialog from its empty form to a loaded, a failed and a scaled picture. The
// fixture writes real image files into a capture folder under the test's home, and the tests hand
// their paths to setPicture, which returns 0 or -1, then read the dialog's labels back. Two of the
// rules lie in the order of updates: a failed load still changes the channel but leaves the title
// and size of the last good picture. The format rule is tested apart, on plain strings, and needs
// no file.
class CCaptureDialogTest : public CGatewayTest {
protected:
  QString writePicture(const QString& name, int width, int height, const char* format = "BMP") const
  {
    // QImage::save does not create folders, so the folder is made first; mkpath also succeeds when
    // it already exists.
    const QString folder = homePath(QStringLiteral("capture"));
    QDir().mkpath(folder);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    const QString path = folder + QLatin1Char('/') + name;
    // The format is passed on its own, so the bytes written follow it and not the suffix of the
    // name. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
};

TEST_F(CCaptureDialogTest, TheFormShowsThePictureItsDeviceAndWhereItLies)
{
  const int camera = addEmulatedDevice(kCamera);
  ASSERT_GT(camera, 0);
  CCaptureDialog dialog;
  EXPECT_EQ(dialog.objectName(), QStringLiteral("CaptureDlg"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Capture Infomation"));
  EXPECT_EQ(dialog.size(), QSize(731, 460));
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
  // The form names BMP before a picture has been set.
  EXPECT_EQ(dialog.formatLabel()->text(), QStringLiteral("BMP"));
  EXPECT_EQ(dialog.saveButton()->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_EQ(dialog.cancelButton()->objectName(), QStringLiteral("CommonToolButton"));
  EXPECT_FALSE(dialog.savePathEdit()->isEnabled());
  EXPECT_TRUE(dialog.savePathEdit()->isReadOnly());

  const QString path = writePicture(QStringLiteral("picture.bmp"), 704, 576);
  // The channel is given counting from 0 and shown counting from 1, so channel 0 reads "1" below.
  ASSERT_EQ(dialog.setPicture(camera, 0, 7, path), 0);
  EXPECT_TRUE(dialog.pictureLoaded());
  EXPECT_EQ(dialog.deviceNameLabel()->text(), QStringLiteral("dev1"));
  EXPECT_EQ(dialog.channelLabel()->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog.pictureBox()->title(), QStringLiteral("picture.bmp"));
  EXPECT_EQ(dialog.formatLabel()->text(), QStringLiteral("BMP"));
  EXPECT_EQ(dialog.sizeLabel()->text(), QStringLiteral("704*576"));
  // The save path is the folder alone; the file's name goes to the title of the picture box.
  EXPECT_EQ(dialog.savePathEdit()->text(), homePath(QStringLiteral("capture")));
  // The moment shown is not fixed, so the test checks just that the text parses in this pattern.
  EXPECT_TRUE(QDateTime::fromString(dialog.dateTimeLabel()->text(), QStringLiteral("yyyy-MM-dd,hh:mm:ss")).isValid());
  EXPECT_EQ(dialog.picturePath(), path);
}

TEST_F(CCaptureDialogTest, AFailedLoadClearsTheFlagAndLeavesTheOtherLabels)
{
  CCaptureDialog dialog;
  ASSERT_EQ(dialog.setPicture(kCamera, 1, 0, writePicture(QStringLiteral("good.png"), 40, 30, "PNG")), 0);
  EXPECT_EQ(dialog.formatLabel()->text(), QStringLiteral("PNG"));
  // The file does not exist, so the load fails after the channel label has moved on to 3 + 1 = 4.
  // The title and the 40*30 size still come from good.png.
  EXPECT_EQ(dialog.setPicture(kCamera, 3, 0, homePath(QStringLiteral("capture/none.jpg"))), -1);
  EXPECT_FALSE(dialog.pictureLoaded());
  EXPECT_EQ(dialog.channelLabel()->text(), QStringLiteral("4"));
  EXPECT_EQ(dialog.pictureBox()->title(), QStringLiteral("good.png"));
  EXPECT_EQ(dialog.sizeLabel()->text(), QStringLiteral("40*30"));
}

// A path that names no known format gives back the fallback passed in. Upper case counts for BMP
// but not for JPG or PNG, and "/bmp/shot.png" is BMP because the folder's name matches before the
// suffix is looked at.
TEST_F(CCaptureDialogTest, TheFormatIsReadFromTheWholePathCaseSensitively)
{
  const struct {
    const char* path;
    const char* format;
  } cases[] = {
      {"/c/shot.bmp", "BMP"},       {"/c/SHOT.BMP", "BMP"},       {"/c/shot.jpg", "JPG"},
      {"/c/shot.jpeg", "JPG"},      {"/c/shot.png", "PNG"},       {"/c/shot.JPG", "previous"},
      {"/c/shot.PNG", "previous"},  {"/bmp/shot.png", "BMP"},     {"/c/shot", "previous"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CCaptureDialog::formatOfPath(c.path, QStringLiteral("previous")), QString(c.format)) << c.path;
}

TEST_F(CCaptureDialogTest, ThePictureIsScaledToTheLabelsWidthAtItsOwnProportion)
{
  CCaptureDialog dialog;
  ASSERT_EQ(dialog.setPicture(kCamera, 0, 0, writePicture(QStringLiteral("wide.bmp"), 940, 470)), 0);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const int width = dialog.pictureLabel()->width();
  EXPECT_EQ(width, 471);
  // A picture of 940 by 470 is twice as wide as high, so at a width of 471 its height is 471 / 2 =
  // 235 in whole numbers.
  EXPECT_EQ(dialog.pictureLabel()->pixmap().size(), QSize(width, width / 2));
  dialog.hide();
}

}  // namespace CaptureDialogTest
