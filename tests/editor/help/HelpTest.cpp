/*
 * Checks the help guide against the window and against itself. Every control carrying a positive
 * helpContext number must map through HelpTopics to a topic file in the guide, and chosen controls
 * must open their own page's topic. The guide's contents must list every topic, and its links and
 * pictures must point to files that exist. Search must match all words and treat ё and е as one
 * letter. The remaining cases drive a shown main window: F1 on a grid, Ctrl+H, Shift+F1 followed
 * by a click, Escape during click help, and a program folder without the guide.
 */
#include "MainFormHarness.h"
#include "editor/windows/DiagramForm.h"
#include "editor/help/HelpForm.h"
#include "editor/help/HelpGuide.h"
#include "editor/help/HelpHook.h"
#include "editor/help/HelpTopics.h"
#include "editor/scheme/SchemeForm.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The guide built beside the test binaries: the guide-only tests read it in place, while the
// window tests copy it into the harness's program folder, because a folder without it makes help
// report an error.
const QString kGuideFolder = QStringLiteral(ZMR3_BIN_DIR "/guide");

// Copies only the plain files directly inside the guide folder; subdirectories are skipped, and a
// guide folder that already exists is reused.
void CopyGuideInto(const QString& programFolder) {
    QDir(programFolder).mkdir(QStringLiteral("guide"));
    for (const QString& name : QDir(kGuideFolder).entryList(QDir::Files))
        QFile::copy(QDir(kGuideFolder).filePath(name), programFolder + "/guide/" + name);
}

// The number of every control of the window and its child windows that carries one.
QList<QPair<QString, int>> ContextsOf(QWidget* window) {
    QList<QPair<QString, int>> contexts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns only descendants, so the window itself is prepended to have its own
    // number, such as the main form's, checked too.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const int context = widget->property("helpContext").toInt();
        // A missing property or a non-number converts to 0, so only positive numbers are
        // collected.
        if (context > 0) contexts.append({widget->objectName(), context});
    }
    return contexts;
}

void OneDirection(TProject& project) {
    project.Directions().AddDirection(skTransport);
}

// Pages are made when first shown or asked for.
void MakeEveryPage(TMainForm& form) {
    // Asking for each index builds pages that otherwise would not exist until shown, so their
    // controls can be found by findChildren.
    for (int index = 0; index < kPageCount; ++index) form.Page(index);
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlNumberLeadsToAnExistingTopic() {
        TMainFormHarness main;
        MakeEveryPage(*main.form);
        // The scheme window is a separate window, so it is attached to the form and its controls
        // are gathered from it separately.
        TSchemeForm scheme(main.form->Document(), main.dialogs);
        main.form->SetSchemeForm(&scheme);
        const THelpGuide guide(kGuideFolder);
        QList<QPair<QString, int>> contexts = ContextsOf(main.form.get());
        contexts += ContextsOf(&scheme);
        // A lower bound keeps the loop from passing trivially when the search finds almost
        // nothing.
        QVERIFY(contexts.size() > 40);
        for (const auto& [name, context] : contexts) {
            const QString topic = HelpTopics::TopicOf(context);
            // The message names the control and its number, so a failure points at the control
            // whose number has no topic.
            QVERIFY2(!topic.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name).arg(context)));
            QVERIFY2(guide.Exists(topic), qPrintable(name + ": " + topic));
        }
    }

    // Controls that share a page class or a number still open their own page's topic.
    void controlsOpenTheirOwnTopics_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("topic");
        const QList<QPair<const char*, const char*>> cases = {
            {"MainForm", "main-window.md"},
            {"btnNew", "main-window.md"},
            {"btnExportFlash", "flash-image.md"},
            {"btnDiagram", "diagram.md"},
            {"edProjectName", "page-controllers.md"},
            {"dgTrends", "page-trends.md"},
            {"dgPhases", "page-phases.md"},
            {"dgGreenStreets", "page-green-streets.md"},
            {"dgCall1", "page-call1.md"},
            {"dgCall2", "page-call2.md"},
            {"dgTProms", "page-tproms.md"},
            {"dgCycles", "page-cycles.md"},
            {"vtWeekPlans", "page-week-plans.md"},
            {"btnCheckStatus", "findings.md"},
            {"lvFindings", "findings.md"},
            {"DiagramForm", "diagram.md"},
            {"vtScheme", "scheme.md"},
            {"CRScheme", "scheme.md"},
        };
        // Each control name doubles as the row's tag.
        for (const auto& [control, topic] : cases)
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromLatin1(topic);
    }
    void controlsOpenTheirOwnTopics() {
        QFETCH(QString, control);
        QFETCH(QString, topic);
        TMainFormHarness main;
        MakeEveryPage(*main.form);
        TSchemeForm scheme(main.form->Document(), main.dialogs);
        main.form->SetSchemeForm(&scheme);
        // The diagram and findings windows are made when first asked for.
        if (control == QLatin1String("DiagramForm"))
            main.form->findChild<QAction*>(QStringLiteral("actDiagram"))->trigger();
        if (control == QLatin1String("lvFindings")) main.form->ShowFindings();
        // The form is not among its own children, so its name is compared directly before the
        // descendants are searched; after that, the scheme window is tried.
        QWidget* widget = main.form->objectName() == control
                              ? main.form.get()
                              : main.form->findChild<QWidget*>(control);
        if (!widget) widget = scheme.findChild<QWidget*>(control);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(HelpTopics::TopicOfWidget(widget), topic);
    }

    void everyTopicIsReachableFromTheContents() {
        const THelpGuide guide(kGuideFolder);
        QSet<QString> listed;
        for (const THelpEntry& entry : guide.Contents()) {
            QVERIFY2(guide.Exists(entry.File), qPrintable(entry.File));
            listed.insert(entry.File);
        }
        // The contents topic is the list itself, so it alone need not appear among the entries.
        for (const QString& topic : guide.Topics())
            if (topic != HelpTopics::kContentsTopic)
                QVERIFY2(listed.contains(topic), qPrintable(topic));
    }

    void everyLinkOfATopicLeadsToATopic() {
        const THelpGuide guide(kGuideFolder);
        // Captures Markdown link targets ending in .md. A target with # or : before .md, such as a
        // URL with a scheme, does not match, whereas for tacts.md#part the file part tacts.md is
        // still captured and checked.
        const QRegularExpression link(QStringLiteral(R"(\]\(([^)#:]+\.md))"));
        for (const QString& topic : guide.Topics()) {
            QFile file(guide.PathOf(topic));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& match : link.globalMatch(text))
                QVERIFY2(guide.Exists(match.captured(1)),
                         qPrintable(topic + " → " + match.captured(1)));
        }
    }

    // The plain build's guide shows every picture its topics refer to.
    void everyPictureOfATopicIsInTheGuide() {
        const THelpGuide guide(kGuideFolder);
        // Captures the path of each Markdown image, as in ![alt](path); the path is then resolved
        // against the guide folder.
        const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
        int pictures = 0;
        for (const QString& topic : guide.Topics()) {
            QFile file(guide.PathOf(topic));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& match : picture.globalMatch(text)) {
                ++pictures;
                QVERIFY2(QFile::exists(QDir(kGuideFolder).filePath(match.captured(1))),
                         qPrintable(topic + " → " + match.captured(1)));
            }
        }
        // At least one picture must be found, so the check cannot pass on a pattern that never
        // matched.
        QVERIFY(pictures > 0);
    }

    void searchFindsTopicsHoldingEveryWord() {
        const THelpGuide guide(kGuideFolder);
        // Two words, one in capitals: the hits must include tacts.md, while pairing the first word
        // with a word no topic holds must give nothing, so every word has to be found.
        const QList<THelpEntry> hits = guide.Search(QStringLiteral("опережающий ЗЕЛЁНЫЙ"));
        QVERIFY(!hits.isEmpty());
        QVERIFY(std::any_of(hits.begin(), hits.end(),
                            [](const THelpEntry& e) { return e.File == "tacts.md"; }));
        QVERIFY(guide.Search(QStringLiteral("опережающий несуществующееслово")).isEmpty());
        // "ё" and "е" are one letter to the search.
        QCOMPARE(guide.Search(QStringLiteral("жёлтый")).size(),
                 guide.Search(QStringLiteral("желтый")).size());
        const QList<THelpEntry> yellow = guide.Search(QStringLiteral("желтый"));
        QVERIFY(std::any_of(yellow.begin(), yellow.end(),
                            [](const THelpEntry& e) { return e.File == "getting-started.md"; }));
        // The guide's index must also be built from the topics.
        QVERIFY(!guide.Index().isEmpty());
    }

    void f1OnTheDirectionsGridOpensItsTopic() {
        TMainFormHarness main;
        CopyGuideInto(main.folder.Path());
        main.Show(OneDirection, tsTrends);
        main.form->show();
        QWidget* grid = main.form->findChild<QWidget*>("dgTrends");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F1);
        THelpForm* help = main.form->Help().Form();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->CurrentTopic(), QStringLiteral("page-trends.md"));
        QVERIFY(help->Browser()->toPlainText().contains(QStringLiteral("Сетка направлений")));
        QVERIFY(main.dialogs.errors.isEmpty());

        // A link of the topic opens the linked topic, read as Markdown, marked in the contents.
        emit help->Browser()->anchorClicked(QUrl(QStringLiteral("tacts.md")));
        QCOMPARE(help->CurrentTopic(), QStringLiteral("tacts.md"));
        // The heading's # marker being absent from the plain text shows the file was rendered as
        // Markdown rather than shown as raw text.
        QVERIFY(!help->Browser()->toPlainText().contains(QStringLiteral("# Состояния")));
        QCOMPARE(help->findChild<QTreeWidget*>("tvContents")->currentItem()->text(0),
                 QStringLiteral("Состояния тактов 1–8"));
    }

    void ctrlHOpensTheContents() {
        TMainFormHarness main;
        CopyGuideInto(main.folder.Path());
        main.form->show();
        main.form->activateWindow();
        // Waiting for activation lets the window's Ctrl+H shortcut reach the form.
        QVERIFY(QTest::qWaitForWindowActive(main.form.get()));
        QTest::keyClick(main.form.get(), Qt::Key_H, Qt::ControlModifier);
        QVERIFY(main.form->Help().Form());
        QCOMPARE(main.form->Help().Form()->CurrentTopic(), HelpTopics::kContentsTopic);
    }

    // The click names the control: the command under it does not run.
    void shiftF1ThenAClickOpensTheClickedControlsTopic() {
        TMainFormHarness main;
        CopyGuideInto(main.folder.Path());
        main.form->show();
        QTest::keyClick(main.form.get(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(main.form->Help().ClickHelpActive());
        auto* button = main.form->findChild<QToolButton*>("btnDiagram");
        // Click help takes this click: it ends the mode and opens the diagram topic, and the
        // diagram window is either never made or stays hidden.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!main.form->Help().ClickHelpActive());
        QCOMPARE(main.form->Help().Form()->CurrentTopic(), QStringLiteral("diagram.md"));
        const TDiagramForm* diagram = main.form->DiagramForm();
        QVERIFY(diagram == nullptr || !diagram->isVisible());
    }

    void escapeEndsClickHelpWithoutATopic() {
        TMainFormHarness main;
        CopyGuideInto(main.folder.Path());
        main.form->show();
        main.form->Help().BeginClickHelp();
        QTest::keyClick(main.form.get(), Qt::Key_Escape);
        QVERIFY(!main.form->Help().ClickHelpActive());
        // Ending click help with Escape creates no help form at all.
        QVERIFY(!main.form->Help().Form());
    }

    void aMissingGuideIsReported() {
        // No guide is copied here, so triggering help has nothing to open.
        TMainFormHarness main;  // a program folder without the guide
        main.form->show();
        main.Action("actHelp")->trigger();
        QCOMPARE(main.dialogs.errors.size(), 1);
        // The single error starts with the not-found message and names contents.md, the file help
        // looks for first.
        QVERIFY(main.dialogs.errors[0].text.startsWith(QStringLiteral("Файл справки не найден: ")));
        QVERIFY(main.dialogs.errors[0].text.contains(QStringLiteral("contents.md")));
        QVERIFY(!main.form->Help().Form());
    }
};

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
