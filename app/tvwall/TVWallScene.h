// The TV wall: one box per decoder of the scheme the page shows. In edit
// status a decoder dragged from the page's decoder tree is placed where it is
// let go, and the boxes write every move and resize into the scheme's window
// records. A box shows its decoder's connection state; a box's double and
// right clicks come out as the scene's signals with the decoder's id.
#pragma once

#include <QGraphicsScene>
#include <QStringList>

#include <map>

class CDecoderItem;
struct PreProgram;
struct PreProgramWnd;

class QTVWallScene : public QGraphicsScene {
  Q_OBJECT

public:
  static constexpr int kWallWidth = 2000;
  static constexpr int kWallHeight = 1000;

  explicit QTVWallScene(QObject* parent = nullptr);
  ~QTVWallScene() override;

  // The drag formats the wall takes.
  virtual QStringList mimeTypes() const;

  // Shows the scheme's decoders (null keeps what is shown). A second record
  // of a decoder already shown gets no box and stays in the scheme.
  void loadPreProgram(PreProgram* scheme);
  void setEditStatus(bool editing);
  bool editStatus() const { return m_editStatus; }
  // Takes the decoder's box off the wall and every record of it out of the
  // scheme; false when no box of that id is shown.
  bool removeDecoder(long device);

  PreProgram* preProgram() const { return m_preProgram; }
  CDecoderItem* decoderItem(long device) const;
  const std::map<qint32, CDecoderItem*>& decoderItems() const { return m_decoderItems; }

signals:
  void doubleClicked(long device);
  void rightClicked(long device);

public slots:
  void clear();
  void onDeviceConnect(long device);
  void onDeviceDisconnect(long device);

protected:
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
  // Makes the record's box, in the decoder's present connection colour.
  CDecoderItem* addBox(PreProgramWnd* wnd, bool editable);
  static bool decoderLoggedIn(long device);

  PreProgram* m_preProgram = nullptr;          // the scheme shown, owned by the store
  bool m_dragAccepted = false;                 // the last drag that entered carries a decoder
  bool m_editStatus = false;
  std::map<qint32, CDecoderItem*> m_decoderItems;  // owned boxes by decoder id
};
