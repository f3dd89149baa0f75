// zmr3-cli diagram and sumo: the timing diagram of a cycle as a picture and as a SUMO program.
#include "CliRun.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// The worked example of intermediate tacts with a trajectory under each row and one cycle "Утро"
// in which P1 runs 15 s, saved.
class CliDiagramTest : public ::testing::Test {
protected:
    // Cycle "Утро" is the project's cycle 1. Without --cycle the commands use Tmin, as the SUMO
    // program's "Tmin" shows.
    CliDiagramTest() : workspace_(SampleModels(), 3) {
        TProject& project = workspace_.Project();
        project.SetName(QStringLiteral("Перекресток"));
        const WorkedExample example = BuildWorkedExample(project);
        AddTrajectories(project, example);
        project.NewCycle()->SetName(QStringLiteral("Утро"));
        // The only change from Tmin, seen in the SUMO test as a first green of 15 s instead of 10.
        example.p1->SetDuration(0, 15);
        ProjectFile::SaveProject(project, Project());
    }
    QString Project() const { return folder_.FilePath("worked.ZMR"); }
    QString File(const char* name) const { return folder_.FilePath(QString::fromUtf8(name)); }

    ProgramFolderFixture folder_;
    // Kept so a test can rename parts of the project and save it again over the same file.
    TWorkspace workspace_;
};

TEST_F(CliDiagramTest, DiagramWritesEachFormatWithoutADisplay) {
    // With DISPLAY unset, the picture must be drawn with no display to connect to.
    qunsetenv("DISPLAY");
    CliRun run = RunCliProgram({"diagram", Project(), "-o", File("d.svg")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "wrote " + File("d.svg") + "\n");
    QXmlStreamReader svg(ReadFileBytes(File("d.svg")));
    QString texts;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::Characters) texts += svg.text();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    // Texts that mix scripts come as one text element per script: compare without blanks.
    texts.remove(QRegularExpression("\\s"));
    // Tmin's 32 s is two phases of 10 + 3 + 1 + 2 s, the same steps the SUMO program lists.
    // "Ф110с" is "Ф1 10 с" with its blanks removed.
    for (const char* text : {"Перекресток—Tmin,32с", "1Т", "2Т", "Ф110с", "Ф210с"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    run = RunCliProgram({"diagram", Project(), "--cycle", "1", "-o", File("d.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QImage png;
    ASSERT_TRUE(png.loadFromData(ReadFileBytes(File("d.png")), "PNG"));
    EXPECT_GT(png.width(), 37 * 8);

    // The upper-case ".PDF" is accepted like ".pdf"; the file is checked by its PDF header only.
    run = RunCliProgram({"diagram", Project(), "--list", "call2", "-o", File("d.PDF")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadFileBytes(File("d.PDF")).startsWith("%PDF"));
}

TEST_F(CliDiagramTest, RefusedChoicesWriteNothing) {
    const struct {
        QStringList args;
        QString error;
        // Command errors exit with 1; the cases that are argument errors give 2 explicitly.
        int exitCode = 1;
    } cases[] = {
        {{"diagram", Project(), "-o", File("d.jpg")},
         "zmr3-cli: диаграмма пишется в файл .svg, .png или .pdf, а не " + File("d.jpg")},
        {{"diagram", Project(), "--cycle", "2", "-o", File("d.svg")},
         "zmr3-cli: --cycle 2: в проекте нет такого цикла (циклов 1)"},
        {{"diagram", Project(), "--cycle", "0", "-o", File("d.svg")},
         "zmr3-cli: --cycle: ожидается целое число от 1 до 255, а не «0»",
         2},
        {{"diagram", Project(), "--list", "dispatcher", "-o", File("d.svg")},
         "zmr3-cli: --list: ожидается work, call1 или call2, а не «dispatcher»",
         2},
        {{"sumo", Project(), "--id", "a b", "-o", File("p.add.xml")},
         "zmr3-cli: --id: SUMO не примет идентификатор «a b» (пустой, с пробелом или одним из "
         "знаков | \\ ; , ')"},
        {{"sumo", Project(), "--cycle", "x", "-o", File("p.add.xml")},
         "zmr3-cli: --cycle: ожидается целое число от 1 до 255, а не «x»",
         2},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliProgram(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.error.toStdString();
        // Only the start of the error output is compared, since argument errors go on with the
        // usage hint.
        EXPECT_TRUE(run.err.startsWith(c.error + "\n")) << run.err.toStdString();
    }
    // No refused case left any d.* or p.* file behind.
    EXPECT_TRUE(QDir(folder_.Path()).entryList({"d.*", "p.*"}, QDir::Files).isEmpty());
}

TEST_F(CliDiagramTest, SumoWritesOnePhasePerStepAndALinkNamePerRow) {
    CliRun run = RunCliProgram({"sumo", Project(), "-o", File("p.add.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // One <phase> per step of Tmin, 32 s in all. Each state has one letter per row in SUMO's
    // notation (G green, y yellow, r red, u red-yellow), and each link param names the row behind
    // that letter.
    EXPECT_EQ(QString::fromUtf8(ReadFileBytes(File("p.add.xml"))),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<additional xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="http://sumo.dlr.de/xsd/additional_file.xsd">
    <tlLogic id="0" type="static" programID="Tmin" offset="0">
        <phase duration="10" state="Gr"/>
        <phase duration="3" state="Gr"/>
        <phase duration="1" state="yr"/>
        <phase duration="2" state="yu"/>
        <phase duration="10" state="rG"/>
        <phase duration="3" state="rG"/>
        <phase duration="1" state="ry"/>
        <phase duration="2" state="uy"/>
        <param key="link0" value="1Т"/>
        <param key="link1" value="2Т"/>
    </tlLogic>
</additional>
)");

    // Cycle 1 is "Утро": its name becomes the programID, and --id replaces the default "0".
    run = RunCliProgram({"sumo", Project(), "--cycle", "1", "--id", "J1", "-o", File("p.add.xml")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString program = QString::fromUtf8(ReadFileBytes(File("p.add.xml")));
    EXPECT_TRUE(program.contains(R"(<tlLogic id="J1" type="static" programID="Утро" offset="0">)"));
    EXPECT_TRUE(program.contains(R"(<phase duration="15" state="Gr"/>)"));
}

// Names may hold control characters, which XML cannot: the SVG and the SUMO program leave them
// out and stay documents an XML reader takes, with the rest of each name kept.
TEST_F(CliDiagramTest, NamesWithControlCharactersGiveWellFormedDocuments) {
    TProject& project = workspace_.Project();
    // U+0001, U+001F and U+0007 are control characters that XML 1.0 cannot carry in text or
    // attributes.
    project.SetName(QString::fromUtf16(u"Пере\u0001кре\u001Fсток"));
    project.Cycles().Cycles(0)->SetName(QString::fromUtf16(u"Ут\u0007ро"));
    ProjectFile::SaveProject(project, Project());
    const struct {
        QStringList args;
        const char* file;
        const char* kept;
    } cases[] = {
        {{"diagram", Project(), "--cycle", "1", "-o", File("d.svg")}, "d.svg", "Перекресток"},
        {{"sumo", Project(), "--cycle", "1", "-o", File("p.add.xml")}, "p.add.xml", "Утро"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCliProgram(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QXmlStreamReader xml(ReadFileBytes(File(c.file)));
        QString texts;
        while (!xml.atEnd()) {
            xml.readNext();
            texts += xml.text();
            // Attributes are collected too, because the SUMO program carries the cycle's name in
            // the programID attribute.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                texts += attribute.value();
        }
        EXPECT_FALSE(xml.hasError()) << c.file << ": " << xml.errorString().toStdString();
        texts.remove(QRegularExpression("\\s"));
        // The kept name has its control characters dropped and the rest joined, as in
        // "Перекресток".
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.kept))) << c.file;
    }
}

// The phase scheme in each format: a picture per phase with its title, the second phase's
// trajectory only in the second picture.
TEST_F(CliDiagramTest, PlanPhasesWritesThePhaseSchemeInEachFormat) {
    qunsetenv("DISPLAY");
    CliRun run = RunCliProgram({"plan", Project(), "--phases", "-o", File("s.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QImage png;
    ASSERT_TRUE(png.loadFromData(ReadFileBytes(File("s.png")), "PNG"));
    // A cell twice the canvas's size for each phase, side by side: the first phase's
    // trajectory (upper left) in the first, the second's (lower right) in the second.
    ASSERT_GT(png.width(), 2 * 408);
    const int half = png.width() / 2;
    // Pure-green pixels counted by column (left or right cell) and by half (upper or lower).
    int lime[2][2] = {};
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            if (png.pixel(x, y) == qRgb(0, 255, 0)) ++lime[std::min(1, x / half)][y > png.height() / 2];
    EXPECT_GT(lime[0][0], 0);
    EXPECT_EQ(lime[0][1], 0);
    EXPECT_EQ(lime[1][0], 0);
    EXPECT_GT(lime[1][1], 0);

    run = RunCliProgram({"plan", Project(), "--phases", "-o", File("s.svg")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QXmlStreamReader svg(ReadFileBytes(File("s.svg")));
    QString texts;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::Characters) texts += svg.text();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    texts.remove(QRegularExpression("\\s"));
    // The titles give each phase's Tmin duration, "Ф1 (Tmin 10 с)" with the blanks removed.
    for (const char* text : {"Рабочиефазы", "Ф1(Tmin10с)", "Ф2(Tmin10с)"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;

    run = RunCliProgram({"plan", Project(), "--phases", "-o", File("s.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadFileBytes(File("s.pdf")).startsWith("%PDF"));

    run = RunCliProgram({"plan", Project(), "--phases", "-o", File("s.gif")});
    EXPECT_EQ(run.exitCode, 1);
    // A refused format exits with 1, writes nothing, and its message names the file after "not ".
    EXPECT_TRUE(run.err.contains("not " + File("s.gif"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(File("s.gif")));
}

TEST_F(CliDiagramTest, PassportWritesAPdfOrAFolderWithoutADisplay) {
    qunsetenv("DISPLAY");
    CliRun run = RunCliProgram({"passport", Project(), "-o", File("p.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "wrote " + File("p.pdf") + "\n");
    EXPECT_TRUE(ReadFileBytes(File("p.pdf")).startsWith("%PDF"));

    // A trailing "/" asks for a folder, with the page written as index.html inside it.
    run = RunCliProgram({"passport", Project(), "-o", File("web") + "/"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");  // the program folder's template is whole
    const QString page = QString::fromUtf8(ReadFileBytes(File("web/index.html")));
    for (const char* text : {"Перекресток", "worked.ZMR", "Утро", "1Т", "2Т"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;

    run = RunCliProgram({"passport", Project(), "-o", File("p.txt")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("а не " + File("p.txt"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(File("p.txt")));

    // The paper: A3 pages (842 points wide in portrait), another size refused.
    run = RunCliProgram({"passport", Project(), "--paper", "A3", "-o", File("a3.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An A3 portrait page is 842 by 1191 points, as written in the PDF's MediaBox.
    EXPECT_TRUE(ReadFileBytes(File("a3.pdf")).contains("/MediaBox [0 0 842.000000 1191.000000]"));
    run = RunCliProgram({"passport", Project(), "--paper", "B5", "-o", File("b5.pdf")});
    // An unknown paper size is an argument error, exit 2, refused before any file is written.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("--paper: ожидается")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(File("b5.pdf")));
}

}  // namespace
