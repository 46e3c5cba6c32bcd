// Every text of both windows fits its designed box, measured with the fonts
// the program actually picks on this machine: Arial or a face with its
// metrics, and MS Sans Serif or a face that fits its 11-pixel boxes.
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "app/ElidingLabel.h"
#include "app/Plantihoras.h"
#include "app/UiText.h"
#include "desktop/RunProgress.h"
#include "app/support/AppTestSupport.h"
#include "inbound/support/InboundFixture.h"

using namespace enlazora;
using namespace enlazora::testing;

namespace {

const QStringList kArialFaces{"Arial", "Liberation Sans"};
const QStringList kWindowFaces{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans"};

QString Shown(const QLabel& label) {
  if (const auto* eliding = qobject_cast<const app::ElidingLabel*>(&label)) return eliding->shownText();
  return label.text();
}

// Why the label's text does not fit its box; empty when it does.
QString LabelMisfit(const QLabel& label) {
  const QRect box = label.contentsRect();
  const QRect needed =
      label.fontMetrics().boundingRect(box, int(label.alignment()) | Qt::TextWordWrap, Shown(label));
  if (needed.width() <= box.width() && needed.height() <= box.height()) return {};
  return QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
      .arg(label.objectName(), Shown(label))
      .arg(needed.width())
      .arg(needed.height())
      .arg(box.width())
      .arg(box.height());
}

QString ButtonMisfit(const QPushButton& button) {
  const QStyle* style = button.style();
  QString text = button.text();
  text.remove(QLatin1Char('&'));
  int needed = button.fontMetrics().horizontalAdvance(text) + 2 * style->pixelMetric(QStyle::PM_ButtonMargin) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (!button.icon().isNull()) needed += button.iconSize().width() + 4;
  const int neededHeight = button.fontMetrics().height() + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (needed <= button.width() && neededHeight <= button.height()) return {};
  return QStringLiteral("%1 \"%2\" needs %3x%4 in %5x%6")
      .arg(button.objectName(), text)
      .arg(needed)
      .arg(neededHeight)
      .arg(button.width())
      .arg(button.height());
}

QStringList Misfits(const QWidget& window) {
  QStringList misfits;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty() && !LabelMisfit(*label).isEmpty()) misfits << LabelMisfit(*label);
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!ButtonMisfit(*button).isEmpty()) misfits << ButtonMisfit(*button);
  }
  return misfits;
}

QString Family(const QWidget& widget) { return QFontInfo(widget.font()).family(); }

// A day plan of the sample school with its long name and nine time slots.
void WriteLongPlans(const std::filesystem::path& file) {
  std::vector<Values> timeSlots;
  for (int hour = 1; hour <= 9; ++hour) {
    timeSlots.push_back({"T" + std::to_string(hour), std::to_string(hour) + "ª hora", "480", "540", "JORN1"});
  }
  DocumentBuilder()
      .block("JORNADAS_ESCOLARES", {{"JORN1", "Jornada ordinaria de mañana", "16/09/2024", "20/06/2025"},
                                    {"JORN2", "Jornada de tarde (enseñanzas de adultos)", "01/10/2024", "31/05/2025"},
                                    {"JORN3", "Tarde", "01/10/2024", "31/05/2025"}})
      .block("TRAMOS_HORARIOS", timeSlots)
      .write(file);
}

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowTextsFit() {
    WindowBench bench;
    auto window = bench.window();
    window->show();
    QVERIFY2(kArialFaces.contains(Family(*window->findChild<QLabel*>("Label3"))),
             qPrintable(Family(*window->findChild<QLabel*>("Label3"))));
    QVERIFY2(kWindowFaces.contains(Family(*window)), qPrintable(Family(*window)));
    const QStringList misfits = Misfits(*window);
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));

    // Each text of the bottom strip during a long run.
    auto* strip = window->findChild<QLabel*>("LabelProgreso");
    QStringList texts{QString::fromUtf8(desktop::kWaitingForTableFolder),
                      QString::fromStdString(desktop::TeachersDoneText(9999, 9999))};
    for (std::size_t step = 1; step <= desktop::kInboundSteps; ++step)
      texts << QString::fromStdString(desktop::InboundStepText(step));
    for (const QString& text : texts) {
      strip->setText(text);
      QVERIFY2(LabelMisfit(*strip).isEmpty(), qPrintable(LabelMisfit(*strip)));
    }
  }

  void dayPlanDialogTextsFit() {
    TempFolder folder;
    WriteLongPlans(folder / "centro.xml");
    FakeDialogs dialogs;
    app::TPlantillas dialog(nullptr, app::FromPath(folder / "centro.xml"), dialogs);
    dialog.show();
    QVERIFY2(kArialFaces.contains(Family(*dialog.findChild<QLabel*>("Label2"))),
             qPrintable(Family(*dialog.findChild<QLabel*>("Label2"))));
    QVERIFY2(kWindowFaces.contains(Family(dialog)), qPrintable(Family(dialog)));

    // Every plan in view: its texts fit, and a name that cannot be shown whole
    // in the box is cut visibly, with the whole name as its tooltip.
    auto* combo = dialog.findChild<QComboBox*>("ComboBoxPlantilla");
    auto* name = dialog.findChild<app::ElidingLabel*>("LabelNombre");
    QStringList shownNames;
    for (int plan = 0; plan < combo->count(); ++plan) {
      combo->setCurrentIndex(plan);
      const QStringList misfits = Misfits(dialog);
      QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join("; ")));
      shownNames << name->shownText();
      QCOMPARE(name->toolTip(), name->shownText() == name->text() ? QString() : name->text());
    }
    QCOMPARE(shownNames.size(), 3);
    QCOMPARE(shownNames.removeDuplicates(), 0);  // the plans can be told apart
    QVERIFY(shownNames[0].endsWith(QChar(0x2026)));
    QCOMPARE(shownNames[2], "Tarde");

    // The slot list shows eight rows, as designed.
    combo->setCurrentIndex(0);
    auto* list = dialog.findChild<QListWidget*>("ListBox1");
    QCOMPARE(list->count(), 9);
    QVERIFY2(list->viewport()->height() / list->sizeHintForRow(0) >= 8,
             qPrintable(QString::number(list->viewport()->height() / list->sizeHintForRow(0))));
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
