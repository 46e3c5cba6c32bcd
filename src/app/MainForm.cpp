/*
 * TMForm builds the main window's fixed layout of gradient panels, buttons, labels and a file
 * dialog, and passes every click and window event to desktop::WindowLogic. The logic calls back
 * through the WindowSide overrides here to ask for files, show messages, mark busy, report
 * progress or close. The constructor fills in missing dialog and embedding services before the
 * logic's created() runs, installs an application-wide F1 filter, and centres the window unless it
 * is hosted. setVisible runs shown() once before the first display, and closeEvent refuses to
 * close while a run is busy.
 */
#include "app/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <cstdint>
#include <functional>

#include "app/Fonts.h"
#include "app/FileList.h"
#include "app/FramePlacement.h"
#include "app/Glyphs.h"
#include "app/GradientPanel.h"
#include "app/Labels.h"
#include "app/HostEmbedding.h"
#include "app/UiText.h"
#include "app/UserDialogs.h"
#include "desktop/WindowTexts.h"
#include "platform/HelpViewer.h"

namespace enlazora::app {

// F1 anywhere in the program's windows asks for help context 3, also inside a
// message box.
class HelpKey : public QObject {
 public:
  explicit HelpKey(std::function<void(bool insideMessageBox)> onHelp) : onHelp_(std::move(onHelp)) {}

 protected:
  // The filter is installed on the application, so it sees key presses for every object. A plain
  // F1 is consumed and reported with whether the active modal widget is a message box; F1 with any
  // modifier passes on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        onHelp_(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> onHelp_;
};

namespace {

// A fixed-size framed window with caption, system menu and close button only; embedInHost restores
// these flags when embedding fails.
const Qt::WindowFlags kFramedWindow = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

desktop::WindowSetup LogicSetup(const MainFormSetup& setup) {
  return desktop::WindowSetup{setup.arguments, setup.programFolder, setup.tableFolder};
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QIcon& icon, const char* text, QRect geometry) {
  auto* button = new QPushButton(icon, Utf8(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

TMForm::TMForm(MainFormSetup setup, QWidget* parent)
    : QWidget(parent, kFramedWindow), setup_(std::move(setup)), logic_(LogicSetup(setup_), *this) {
  // Tests may pass their own services; otherwise the real ones are made here, before the logic's
  // created() runs.
  if (!setup_.dialogs) setup_.dialogs = std::make_shared<QtUserDialogs>();
  if (!setup_.embedding) setup_.embedding = std::make_shared<NativeHostEmbedding>();
  setObjectName(QStringLiteral("MForm"));
  setWindowTitle(Utf8(desktop::kMainCaption));
  setFont(WindowFont());
  setFixedSize(632, 266);
  buildControls();
  helpKey_ = std::make_unique<HelpKey>([this](bool insideMessageBox) { logic_.helpKeyPressed(insideMessageBox); });
  // helpKey_ owns the filter, and the destructor removes it from the application, so the
  // application does not keep calling a destroyed filter.
  qApp->installEventFilter(helpKey_.get());
  logic_.created();
  // A hosted window is not centred. A stand-alone one is centred now, and again through
  // FramePlacement on show and once it is framed.
  if (!hosted()) {
    CentreFrameOnScreen(*this);
    new FramePlacement(*this, CentreFrameOnScreen);
  }
}

TMForm::~TMForm() { qApp->removeEventFilter(helpKey_.get()); }

void TMForm::buildControls() {
  const QColor gold(0xF9, 0xD3, 0x7D);
  const QColor peach(0xFF, 0xEE, 0xDD);

  // Layout in window pixels: the lower strip at y 168 holds close, help, version and progress; the
  // left upper panel holds the inbound button BExportar, and the right one the outbound button
  // BImportar.
  Draw3D1 = new GradientPanel(QColor(0xC2, 0xCD, 0xFE), QColor(0xCF, 0xF2, 0xFE), QColor(0xCC, 0xD8, 0xE6), this);
  Draw3D1->setObjectName(QStringLiteral("Draw3D1"));
  Draw3D1->setGeometry(0, 168, 633, 97);

  Draw3D2 = new GradientPanel(gold, Qt::white, peach, this);
  Draw3D2->setObjectName(QStringLiteral("Draw3D2"));
  Draw3D2->setGeometry(1, 0, 315, 169);

  const QIcon okGlyph = CheckMarkGlyph();
  BExportar = MakeButton(Draw3D2, "BExportar", okGlyph, desktop::kOkCaption, QRect(96, 120, 89, 25));
  BClose = MakeButton(Draw3D1, "BClose", style()->standardIcon(QStyle::SP_DialogCloseButton),
                      desktop::kCloseCaption, QRect(256, 32, 89, 25));
  Label3 = MakeLabel(Draw3D2, "Label3", Utf8(desktop::kInboundLabel), QRect(24, 24, 265, 57), ArialBold(16),
                     Qt::black);

  Draw3D3 = new GradientPanel(gold, Qt::white, peach, this);
  Draw3D3->setObjectName(QStringLiteral("Draw3D3"));
  Draw3D3->setGeometry(316, 0, 317, 169);
  Label4 = MakeLabel(Draw3D3, "Label4", Utf8(desktop::kOutboundLabel), QRect(8, 24, 305, 57), ArialBold(16),
                     Qt::black);
  BImportar = MakeButton(Draw3D3, "BImportar", okGlyph, desktop::kOkCaption, QRect(96, 120, 89, 25));

  OpenDialogXML = new QFileDialog(this, Utf8(desktop::kFileDialogTitle));
  OpenDialogXML->setObjectName(QStringLiteral("OpenDialogXML"));
  OpenDialogXML->setAcceptMode(QFileDialog::AcceptOpen);
  OpenDialogXML->setFileMode(QFileDialog::AnyFile);  // a typed name that does not exist is accepted
  OpenDialogXML->setNameFilter(Utf8(desktop::kFileFilter));
  OpenDialogXML->setDefaultSuffix(Utf8(desktop::kDefaultExtension));
  ShapeFileList(*OpenDialogXML);

  Label1 = MakeLabel(Draw3D1, "Label1", Utf8(desktop::kVersionLabel), QRect(8, 72, 226, 13), WindowFont(true),
                     Qt::red);
  Button1 = MakeButton(Draw3D1, "Button1", QIcon(), desktop::kHelpCaption, QRect(263, 64, 75, 25));
  // What a long run is doing; empty otherwise.
  LabelProgreso = MakeLabel(Draw3D1, "LabelProgreso", QString(), QRect(8, 8, 617, 16), WindowFont(), Qt::black);

  connect(BExportar, &QPushButton::clicked, this, [this] { BExportarClick(); });
  connect(BImportar, &QPushButton::clicked, this, [this] { BImportarClick(); });
  // Close goes through close(), so closeEvent's busy check and the logic's closing() apply to it
  // too.
  connect(BClose, &QPushButton::clicked, this, &QWidget::close);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

QString TMForm::ArchivoXML() const { return FromPath(logic_.ArchivoXML()); }

void TMForm::setVisible(bool visible) {
  // The show handler runs before the window is displayed; a hosted run that
  // closes the window there keeps it from ever being displayed.
  if (visible && !showHandled_) {
    // The flag is set before shown() runs, so a show request made from inside shown() does not run
    // it a second time.
    showHandled_ = true;
    logic_.shown();
    if (closed_) return;
  }
  QWidget::setVisible(visible);
}

void TMForm::closeEvent(QCloseEvent* event) {
  // A run in progress is not cut off: the window closes when it has ended.
  if (busy_) {
    event->ignore();
    return;
  }
  logic_.closing();
  // closed_ is set only after closing() has run, and windowClosed is emitted only once the close
  // is accepted.
  closed_ = true;
  event->accept();
  emit windowClosed();
}

bool TMForm::embedInHost(std::uint32_t hostHandle) {
  // Frameless flags go on before embedding; if embedding fails, the framed flags come back and the
  // window stays a top-level window.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  if (setup_.embedding->embed(*this, hostHandle)) return true;
  setWindowFlags(kFramedWindow);
  return false;
}

std::optional<std::filesystem::path> TMForm::askForFile(const std::filesystem::path& offered) {
  // An empty offered path leaves the dialog's current selection as it was; no answer from the
  // dialog gives no path.
  if (!offered.empty()) OpenDialogXML->selectFile(FromPath(offered));
  const std::optional<QString> file = setup_.dialogs->askForFile(*OpenDialogXML);
  if (!file) return std::nullopt;
  return ToPath(*file);
}

void TMForm::showMessage(const std::string& text) { setup_.dialogs->showMessage(this, Utf8(text)); }

void TMForm::showError(const std::string& text) { setup_.dialogs->showError(this, Utf8(text)); }

void TMForm::showCompleted(const std::string& text, const std::string& details) {
  setup_.dialogs->showCompleted(this, Utf8(text), Utf8(details));
}

std::string TMForm::chooseDayPlan(const std::filesystem::path& document) {
  return setup_.dialogs->chooseDayPlan(this, FromPath(document)).toStdString();
}

void TMForm::setBusy(bool busy) {
  // Each true pushes an override cursor and each false pops one, so calls must come in pairs.
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TMForm::enableConversions(bool enabled) {
  BExportar->setEnabled(enabled);
  BImportar->setEnabled(enabled);
}

void TMForm::closeWindow() { close(); }

void TMForm::showProgress(const std::string& text) {
  LabelProgreso->setText(Utf8(text));
  // Paints what is due (what the closed file dialog covered, the strip) and
  // takes no input: the run goes on at once.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::string> TMForm::openHelp(const std::filesystem::path& helpFile, std::optional<int> context) {
  platform::HelpRequest request;
  request.helpFile = helpFile;
  request.context = context;
  // Unlike ShowHelp, the owner handle is always taken, from this widget's top-level window; the
  // viewer's error text is returned unchanged.
  request.ownerWindow = static_cast<std::uintptr_t>(window()->winId());
  return platform::OpenHelp(request);
}

}  // namespace enlazora::app
