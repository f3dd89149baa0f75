// The passport of a small project read back as text from its web page and its PDF, the PDF of a
// large project within its pages and the same from run to run, and the template folder.
#include "LargeProject.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "flash/ImageBuilder.h"
#include "model/Workspace.h"
#include "passport/PassportBuilder.h"
#include "passport/PassportFile.h"
#include "passport/PassportHtml.h"
#include "passport/PassportPages.h"
#include "passport/PassportTemplate.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

QByteArray ReadAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The worked example with a controller, a conflict between its two rows, a trajectory under
// each row, a cycle "Утро" in which P1 runs 15 s, and a day plan entry switching to it at 07:30.
class PassportTest : public ::testing::Test {
protected:
    PassportTest() : workspace_(SampleModels(), 3) {
        TProject& project = workspace_.Project();
        project.SetName(QStringLiteral("Перекресток Ленина"));
        project.SetSystemID(17);
        project.Controllers().AddController(Model16());
        const WorkedExample example = BuildWorkedExample(project);
        AddTrajectories(project, example);
        TTrend::SetConflict(*example.a, *example.b, true);
        project.NewCycle()->SetName(QStringLiteral("Утро"));
        example.p1->SetDuration(0, 15);
        TDayPlan& day = *project.Plans().DayPlans(0);
        TDayPlanItem& morning = *day.AddEntryAfter(0);
        morning.SetTime(7.5 / 24);
        morning.SetCycle(project.Cycles().Cycles(0));
    }

    TPassport Make() const {
        return Passport::Build(workspace_.Project(),
                               {QStringLiteral("lenina.ZMR"), QDate(2026, 12, 17), {}});
    }

    // What every form of the passport must say of the fixture.
    QStringList Expected() const {
        const TProject& project = workspace_.Project();
        const QByteArray image = BuildImages(project, project.ImageOptions(), 1)[0].Image;
        // The checksum as the image carries it, little-endian in its last two bytes.
        const int stored = uint8_t(image[image.size() - 2]) | uint8_t(image[image.size() - 1]) << 8;
        return {"Перекресток Ленина",
                "lenina.ZMR",
                "17.12.2026",
                "Разработал",
                "Утвердил",
                "1Т",
                "2Т",
                "Ф1",
                "Ф2",
                "Утро",
                "07:30",
                "×",
                QString::number(image.size()),
                QStringLiteral("%1").arg(stored, 4, 16, QLatin1Char('0')).toUpper()};
    }

    TWorkspace workspace_;
    ProgramFolderFixture folder_;
};

TEST_F(PassportTest, WebPageSaysWhatTheProjectHolds) {
    const PassportHtml::TPage page =
        PassportHtml::Make(Make(), PassportTemplate::BuiltIn(), QStringLiteral("p"));
    for (const QString& text : Expected())
        EXPECT_TRUE(page.Html.contains(text)) << text.toStdString();
    // Tmin of each phase and the cycle's length, in their table cells.
    EXPECT_TRUE(page.Html.contains("<th>Ф1</th><td>10</td>"));
    EXPECT_TRUE(page.Html.contains("<th>Ф2</th><td>10</td>"));
    EXPECT_TRUE(page.Html.contains("Цикл 1 «Утро», " +
                                   workspace_.Project().Phases().WorkList().CycleTime(0)));
    // The conflict is marked both ways and nowhere else.
    EXPECT_EQ(page.Html.count("<td>×</td>"), 2);
    EXPECT_FALSE(page.Html.contains("{{"));
    QStringList files;
    for (const auto& [path, bytes] : page.Files) {
        files << path;
        EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(files, QStringList({"p/plan.png", "p/phase-1.png", "p/phase-2.png", "p/cycle-1.svg",
                                  "passport.css"}));
    // The phase scheme: a figure per phase under its title.
    EXPECT_TRUE(page.Html.contains("<figcaption>Ф1 (Tmin 10 с)</figcaption><img src=\"p/phase-1.png\""));
    EXPECT_TRUE(page.Html.contains("<figcaption>Ф2 (Tmin 10 с)</figcaption><img src=\"p/phase-2.png\""));
    // Every tact state a vehicle signal has gets its column; one not used reads "—".
    for (const char* state : {"Зеленый мигающий", "Желтый", "Опережающий красный",
                              "Красный с желтым", "Опережающий зеленый"})
        EXPECT_TRUE(page.Html.contains(QStringLiteral("<th class=\"up\">%1</th>").arg(state)))
            << state;
    EXPECT_TRUE(page.Html.contains("<tr><th>1Т</th><td>6</td><td>3</td><td>—</td><td>2</td>"
                                   "<td>—</td></tr>"));
    EXPECT_TRUE(page.Html.contains("src=\"p/cycle-1.svg\""));
}

TEST_F(PassportTest, FolderAndPageTargetsWriteTheirPictures) {
    const TPassport passport = Make();
    EXPECT_EQ(PassportFile::Write(passport, folder_.FilePath("out/"), folder_.FilePath("none")),
              QString(PassportTemplate::Load(folder_.FilePath("none")).Problem));
    EXPECT_TRUE(QFile::exists(folder_.FilePath("out/index.html")));
    EXPECT_TRUE(QFile::exists(folder_.FilePath("out/cycle-1.svg")));
    PassportFile::Write(passport, folder_.FilePath("sheet.HTML"), folder_.FilePath("none"));
    EXPECT_TRUE(QFile::exists(folder_.FilePath("sheet_files/plan.png")));
    QXmlStreamReader svg(ReadAll(folder_.FilePath("sheet_files/cycle-1.svg")));
    while (!svg.atEnd()) svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_THROW(PassportFile::Write(passport, folder_.FilePath("sheet.txt"), {}), Exception);
}

QString PdfToText(const QString& file, const QStringList& options = {}) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{file, QStringLiteral("-")});
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

TEST_F(PassportTest, PdfTextIsSearchable) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    WriteAll(folder_.FilePath("p.pdf"), PassportPages::Pdf(Make()));
    const QString text = PdfToText(folder_.FilePath("p.pdf"));
    for (const QString& expected : Expected())
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

// The pages of a PDF as pdftotext finds them, each with the words outside its box, its first
// word and how far down its printable area (above the footer) its words reach, from 0 to 1.
struct TPdfPage {
    QSizeF Size;
    int Words = 0;
    QStringList Outside;
    QString First;
    qreal Filled = 0;
};

// The passport's margins and footer, in points.
constexpr qreal kMargin = 15 * 72 / 25.4;
constexpr qreal kFooter = 18;

std::vector<TPdfPage> ReadPages(const QString& file) {
    std::vector<TPdfPage> pages;
    QXmlStreamReader boxes(PdfToText(file, {QStringLiteral("-bbox")}));
    while (!boxes.atEnd()) {
        if (boxes.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = boxes.attributes();
        if (boxes.name() == QLatin1String("page")) {
            pages.push_back({{a.value("width").toDouble(), a.value("height").toDouble()}});
        } else if (boxes.name() == QLatin1String("word") && !pages.empty()) {
            TPdfPage& page = pages.back();
            ++page.Words;
            const QString word = boxes.readElementText();
            if (page.First.isEmpty()) page.First = word;
            const qreal footer = page.Size.height() - kMargin - kFooter;
            if (a.value("yMin").toDouble() < footer)
                page.Filled = std::max(page.Filled, (a.value("yMax").toDouble() - kMargin) /
                                                        (footer - kMargin));
            if (a.value("xMin").toDouble() < 0 || a.value("yMin").toDouble() < 0 ||
                a.value("xMax").toDouble() > page.Size.width() ||
                a.value("yMax").toDouble() > page.Size.height())
                page.Outside << word;
        }
    }
    return pages;
}

// The text of each page of a PDF.
QStringList PageTexts(const QString& file) {
    QStringList pages = PdfToText(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The worked example on four A4 sheets, section after section: each sheet's text in its order
// (the phase scheme with both phases among it), and no heading left at the foot of a sheet.
TEST_F(PassportTest, PdfSheetsFollowEachOtherCompactly) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    WriteAll(folder_.FilePath("p.pdf"), PassportPages::Pdf(Make()));
    const QStringList sheets = PageTexts(folder_.FilePath("p.pdf"));
    const QStringList expected[] = {
        {"Паспорт объекта", "Перекресток Ленина", "Разработал", "Утвердил", "1. План перекрестка",
         "Лист 1"},
        {"2. Схема пофазного разъезда", "Рабочие фазы", "Ф1 (Tmin 10 с)", "Ф2 (Tmin 10 с)",
         "3. Контроллеры", "K16", "Лист 2"},
        {"4. Направления", "Времена тактов, с", "Опережающий зеленый", "5. Конфликты", "6. Фазы",
         "Промежуточный такт Ф2 → Ф1, 6 с", "Диспетчерские фазы", "Лист 3"},
        {"7. Циклы", "Цикл 1 «Утро», 37 с", "Утро, 37 с", "8. Планы", "07:30",
         "9. Результаты проверки", "10. Образы контроллеров", "Лист 4"},
    };
    ASSERT_EQ(sheets.size(), std::size(expected)) << sheets.join("\n=====\n").toStdString();
    for (size_t p = 0; p < std::size(expected); ++p) {
        SCOPED_TRACE(p + 1);
        qsizetype at = 0;
        for (const QString& text : expected[p]) {
            const qsizetype found = sheets[int(p)].indexOf(text, at);
            EXPECT_GE(found, 0) << text.toStdString() << " (in order) in\n"
                                << sheets[int(p)].toStdString();
            if (found >= 0) at = found + text.size();
        }
    }
}

// The text of a sheet before its footer ends in no section heading.
void ExpectNoHeadingAtTheFoot(const QStringList& sheets) {
    static const QRegularExpression heading(QStringLiteral("^\\d+\\. \\S"));
    for (int p = 0; p < sheets.size(); ++p) {
        QStringList lines = sheets[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The footer: the passport and object, then the sheet's number.
        while (!lines.isEmpty() && (lines.back().startsWith(QStringLiteral("Лист ")) ||
                                    lines.back().startsWith(QStringLiteral("Паспорт объекта —"))))
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty()) << "sheet " << p + 1 << " is empty";
        EXPECT_FALSE(heading.match(lines.back()).hasMatch())
            << "sheet " << p + 1 << " ends in " << lines.back().toStdString();
    }
}

TEST_F(PassportTest, PdfOnA3KeepsItsSheetsWhole) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    WriteAll(folder_.FilePath("a3.pdf"), PassportPages::Pdf(Make(), QPageSize::A3));
    const std::vector<TPdfPage> pages = ReadPages(folder_.FilePath("a3.pdf"));
    ASSERT_FALSE(pages.empty());
    ASSERT_LE(pages.size(), 4u);
    for (const TPdfPage& page : pages) {
        EXPECT_NEAR(std::min(page.Size.width(), page.Size.height()), 842, 1);
        EXPECT_NEAR(std::max(page.Size.width(), page.Size.height()), 1191, 1);
        EXPECT_TRUE(page.Outside.isEmpty()) << page.Outside.join(' ').toStdString();
    }
    ExpectNoHeadingAtTheFoot(PageTexts(folder_.FilePath("a3.pdf")));
    for (const char* name : {"A3", "a4"}) EXPECT_TRUE(PassportPages::PaperOf(name)) << name;
    EXPECT_FALSE(PassportPages::PaperOf("B5"));
}

// The large project with a trajectory under every signal row, so that its passport has a
// phase scheme: its pages keep their text inside, no heading stands at a page's foot, and no
// page is filled less than a third but the last of its section.
TEST(PassportLargeTest, PdfKeepsItsTextOnThePagesAndRepeatsItself) {
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeProject(workspace.Project());
    TScheme& scheme = workspace.Project().Scheme();
    for (int row = 0; row < scheme.RowCount(); ++row) scheme.InsertTemplate(row, 1 + row % 14);
    const TPassport passport =
        Passport::Build(workspace.Project(), {QStringLiteral("large.ZMR"), QDate(2026, 1, 1), {}});
    const QByteArray pdf = PassportPages::Pdf(passport);
    const ProgramFolderFixture folder;
    WriteAll(folder.FilePath("large.pdf"), pdf);

    const std::vector<TPdfPage> pages = ReadPages(folder.FilePath("large.pdf"));
    ASSERT_GT(pages.size(), 20u);
    int words = 0;
    int landscape = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        words += pages[p].Words;
        landscape += pages[p].Size.width() > pages[p].Size.height();
        EXPECT_TRUE(pages[p].Outside.isEmpty())
            << "page " << p + 1 << ": " << pages[p].Outside.join(' ').toStdString();
    }
    EXPECT_GT(words, 1000);
    // The wide sections (phases, cycles) turn, the title page does not.
    EXPECT_GT(landscape, 0);
    EXPECT_LT(pages[0].Size.width(), pages[0].Size.height());
    ExpectNoHeadingAtTheFoot(PageTexts(folder.FilePath("large.pdf")));
    static const QRegularExpression heading(QStringLiteral("^\\d+\\.$"));
    for (size_t p = 0; p + 1 < pages.size(); ++p)
        if (!heading.match(pages[p + 1].First).hasMatch())
            EXPECT_GT(pages[p].Filled, 1.0 / 3) << "page " << p + 1;
    std::printf("The large project's passport: %zu sheets\n", pages.size());

    // Only the creation date differs between two runs.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    QString first = QString::fromLatin1(pdf);
    QString second = QString::fromLatin1(PassportPages::Pdf(passport));
    EXPECT_TRUE(first.contains(date));
    EXPECT_TRUE(first.remove(date) == second.remove(date));

    // For a printer every page stays portrait, the landscape ones turned on it, the same words
    // on the same number of pages.
    {
        QPdfWriter printer(folder.FilePath("printed.pdf"));
        PassportPages::Paint(passport, printer, PassportPages::TLandscape::Turned);
    }
    const std::vector<TPdfPage> printed = ReadPages(folder.FilePath("printed.pdf"));
    ASSERT_EQ(printed.size(), pages.size());
    int printedWords = 0;
    for (size_t p = 0; p < printed.size(); ++p) {
        printedWords += printed[p].Words;
        EXPECT_LT(printed[p].Size.width(), printed[p].Size.height()) << "page " << p + 1;
        EXPECT_TRUE(printed[p].Outside.isEmpty()) << "printed page " << p + 1;
    }
    EXPECT_EQ(printedWords, words);
}

struct TTemplateCase {
    const char* name;
    const char* html;     // nullptr: no file
    const char* problem;  // part of the message; nullptr: the folder's template is used
};

TEST(PassportTemplateTest, BrokenTemplatesFallBackToTheBuiltInOne) {
    const TTemplateCase cases[] = {
        {"own", "<p>ООО Светофор</p>{{object}}{{phases}}", nullptr},
        {"missing", nullptr, "passport.html"},
        {"unknown", "<p>{{object}} {{nope}}</p>", "{{nope}}"},
        {"unclosed", "<p>{{object</p>", "«{{» без «}}»"},
        {"empty", "<p>no placeholders</p>", "нет ни одной подстановки"},
        {"latin1", "<p>\xE0\xE1 {{object}}</p>", "UTF-8"},
    };
    for (const TTemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramFolderFixture folder;
        if (c.html) WriteAll(folder.FilePath("passport.html"), c.html);
        WriteAll(folder.FilePath("passport.css"), "body { color: navy; }");
        const TPassportTemplate loaded = PassportTemplate::Load(folder.Path());
        EXPECT_EQ(loaded.Stylesheet, "body { color: navy; }");
        if (c.problem == nullptr) {
            EXPECT_TRUE(loaded.Problem.isEmpty()) << loaded.Problem.toStdString();
            EXPECT_EQ(loaded.Html, QString::fromUtf8(c.html));
        } else {
            EXPECT_TRUE(loaded.Problem.contains(QString::fromUtf8(c.problem)))
                << loaded.Problem.toStdString();
            EXPECT_EQ(loaded.Html, PassportTemplate::BuiltIn().Html);
        }
    }
}

TEST(PassportTemplateTest, PlaceholdersAreFilledWithBlanksAllowed) {
    const QString filled = PassportTemplate::Fill(
        QStringLiteral("<h1>{{ object }}</h1>{{date}}!"), [](const QString& name) {
            return name == "object" ? QStringLiteral("Х") : QStringLiteral("Д");
        });
    EXPECT_EQ(filled, QStringLiteral("<h1>Х</h1>Д!"));
}

// The built-in template is whole and leaves no section out.
TEST_F(PassportTest, BuiltInTemplateHoldsEverySection) {
    const QString html = PassportTemplate::BuiltIn().Html;
    EXPECT_TRUE(PassportTemplate::Problem(html).isEmpty());
    for (const TPassportSection& section : Make().Sections)
        EXPECT_TRUE(html.contains("{{" + section.Key + "}}")) << section.Key.toStdString();
    for (const char* name : {"title", "object", "fields", "signoff"})
        EXPECT_TRUE(html.contains(QStringLiteral("{{%1}}").arg(name))) << name;
}

}  // namespace

// The passport draws with fonts, which need a GUI application (offscreen here).
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
