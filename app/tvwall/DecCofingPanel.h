// The main window's "Decoder" page, the TV wall: decoders dragged from the
// "Decoder" tree onto the wall in edit status, kept as named schemes in the
// operator's DecoderXml.xml; a decoder's output box, opened from the wall,
// takes cameras dragged from the trees on its channels.
#pragma once

#include "widgets/DropWidget.h"

#include <memory>

class CDecoderDisplayBox;
class CDrawerBox;
class CMyFilterTreeView;
class CTVWallView;
class CXmlDecoderPreProgramManager;
class QAction;
class QComboBox;
class QHelpEvent;
class QLabel;
class QTVWallScene;
class QToolButton;
struct PreProgram;

class CDecCofingPanel : public CDropWidget {
  Q_OBJECT

public:
  explicit CDecCofingPanel(QWidget* parent = nullptr);
  ~CDecCofingPanel() override;

  // The operator's scheme file in the user's folder; empty while no user
  // whose name can be a folder is logged in.
  static QString schemeFilePath();

  CXmlDecoderPreProgramManager* store() const { return m_store.get(); }
  QTVWallScene* scene() const { return m_scene; }
  CDecoderDisplayBox* displayBox() const { return m_displayBox; }
  PreProgram* currentPreProgram() const { return m_currentPreProgram; }
  CMyFilterTreeView* decoderTree() const { return m_decoderTree; }
  CMyFilterTreeView* cameraTree() const { return m_cameraTree; }
  bool isEditing() const { return m_editing; }
  bool isUnsaved() const { return m_unsaved; }
  long menuDecoderId() const { return m_menuDecoderId; }

  void setVisible(bool visible) override;

public slots:
  void onMenuTriggered(QAction* action);
  void onNewScheme();
  void onModify(bool editing);
  void onModify();
  void onRemoveScheme();
  void onSavePreProgram(bool ignored);
  void onSavePreProgram();
  void onComboScheme(int index);
  void onShowDecoderDisplay(long device);
  void onShowDecRightMenu(long device, int allowDelete);
  void onShowDecRightMenu(long device);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildForm();
  void buildTrees();
  void fillSchemeList();
  PreProgram* schemeAt(int index) const;
  // The buttons, the wall and the flag for edit status on or off.
  void showEditStatus(bool editing);
  void saveSchemes();
  // A tree item's whole name as its tool tip where the drawer cuts it.
  static bool showCutName(CMyFilterTreeView* tree, QHelpEvent* event);
  void reportSave();

  CDrawerBox* m_drawer = nullptr;
  QLabel* m_lbScheme = nullptr;
  QComboBox* m_comboBox = nullptr;
  CTVWallView* m_view = nullptr;
  QToolButton* m_btnNew = nullptr;
  QToolButton* m_btnModify = nullptr;
  QToolButton* m_btnDelete = nullptr;
  QToolButton* m_btnSave = nullptr;
  CMyFilterTreeView* m_decoderTree = nullptr;   // model 2, "Decoder"
  CMyFilterTreeView* m_cameraTree = nullptr;    // model 3, "Cameras"
  QTVWallScene* m_scene = nullptr;              // owned, no parent
  CDecoderDisplayBox* m_displayBox = nullptr;   // child, made at the first opening
  std::unique_ptr<CXmlDecoderPreProgramManager> m_store;
  long m_menuDecoderId = -1;                    // while the menu is open
  PreProgram* m_currentPreProgram = nullptr;    // shown on the wall, owned by the store
  bool m_unsaved = false;                       // a new scheme not saved yet
  bool m_editing = false;
  bool m_newPreProgram = false;                 // from New to the next save, delete or prompt
};
