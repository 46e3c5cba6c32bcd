// The help viewer over the built QUIRENDA.chm: the topic each request opens,
// read and drawn from the file itself (text in the help file's code page,
// pictures, links between topics), and a file that is no help file refused.
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "helpviewer/ChmArchive.h"
#include "helpviewer/HelpWindow.h"
#include "support/TestSupport.h"

using enlazora::helpviewer::ChmArchive;
using enlazora::helpviewer::HelpWindow;

// Each private slot runs as one test case under QTEST_MAIN. The first two slots open the file
// named by ENLAZORA_HELP_FILE and build a HelpWindow over it. The third builds its own files in a
// temporary folder.
class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void contextAndHomeOpenTheMainWindowTopic() {
    // Open gives a value that tests as false when the file cannot be opened, so QVERIFY stops the
    // case here, before the dereferences below.
    const auto archive = ChmArchive::Open(ENLAZORA_HELP_FILE);
    QVERIFY(archive);
    QCOMPARE(archive->title(), QStringLiteral("Ayuda de Enlazora"));
    // Context 3 maps to the main window topic and context 4 to nothing, so an unknown context
    // gives an empty optional rather than a default topic.
    QCOMPARE(archive->topicOfContext(3), std::optional<QString>(QStringLiteral("/ventana-principal.htm")));
    QCOMPARE(archive->topicOfContext(4), std::nullopt);

    HelpWindow window(*archive);
    QCOMPARE(window.homeTopic(), QStringLiteral("/ventana-principal.htm"));
    // The optional is dereferenced only after the line above has shown that it holds a topic.
    window.showTopic(*archive->topicOfContext(3));
    // findChild returns the first QTextBrowser among the window's descendants, and the checks
    // below rely on the window having one.
    auto* browser = window.findChild<QTextBrowser*>();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Enlazora y su ventana"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Transformar datos desde Quirenda hacia Horalix")));
    // Pictures are asked for under the chm: scheme with the topic's file name.
    const QVariant picture =
        browser->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("chm:/ventana-principal.png")));
    // The resource is accepted either as a decoded QImage or as raw bytes, so the check does not
    // depend on the form in which the viewer stored it.
    QVERIFY(!qvariant_cast<QImage>(picture).isNull() || !picture.toByteArray().isEmpty());
  }

  void contentsIndexAndLinksLeadToTheirTopics() {
    const auto archive = ChmArchive::Open(ENLAZORA_HELP_FILE);
    HelpWindow window(*archive);
    auto* contents = window.findChild<QTreeWidget*>();
    // The contents tree must show eight top-level entries, and index 4 is the fifth of them.
    QCOMPARE(contents->topLevelItemCount(), 8);
    QCOMPARE(contents->topLevelItem(4)->text(0), QStringLiteral("Mensajes y qué hacer"));
    auto* index = window.findChild<QListWidget*>();
    QVERIFY(index->count() > 20);

    auto* browser = window.findChild<QTextBrowser*>();
    // The name has no leading slash and carries a fragment, unlike the home topic, and it still
    // opens the messages topic.
    window.showTopic(QStringLiteral("mensajes.htm#abierta"));
    QCOMPARE(browser->documentTitle(), QStringLiteral("Mensajes y qué hacer"));
    // Windows-1252 text: accents, the ellipsis and the guillemets come through.
    QVERIFY(browser->toPlainText().contains(
        QStringLiteral("La tabla … está abierta en otro programa (no se puede usar en exclusiva hasta que la cierre)")));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("«…»")));

    // setSource changes the topic the way a followed link does, and the contents tree must then
    // select that topic's entry. The conditional turns a missing selection into a failed
    // comparison instead of a null dereference.
    browser->setSource(QUrl(QStringLiteral("hacia-quirenda.htm")));
    QCOMPARE(browser->documentTitle(), QStringLiteral("De Horalix a Quirenda"));
    QCOMPARE(contents->currentItem() ? contents->currentItem()->text(0) : QString(),
             QStringLiteral("De Horalix a Quirenda"));
  }

  void refusesWhatIsNoHelpFile() {
    enlazora::testing::TempFolder folder;
    // The file has a help file's name but HTML bytes, so Open must judge it by its content and
    // refuse it.
    const auto notHelp = folder.path() / "QUIRENDA.chm";
    enlazora::testing::WriteBytes(notHelp, "<html>no es una ayuda</html>");
    QVERIFY(!ChmArchive::Open(notHelp));
    // A path that does not exist must also give an empty result, not an exception.
    QVERIFY(!ChmArchive::Open(folder.path() / "no-existe.chm"));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
