// The design data in the text form and in the companion file: what is written reads back the
// same, what cannot be read is refused at its path, and saving and opening keep the two files
// together.
#include "DiskFull.h"
#include "SampleProjects.h"
#include "TextFormTestSupport.h"
#include "model/Project.h"
#include "platform/FileWriter.h"
#include "projectfile/ProjectFile.h"
#include "textform/DesignFile.h"
#include "textform/DesignForm.h"
#include "textform/JsonNode.h"
#include "textform/ProjectDiff.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// The sample project with a value of every kind typed (rows 0 and 1 conflict, as do 3 and 0).
std::unique_ptr<TProject> ProjectWithDesign() {
    // RichProject has no design data, so everything set below is exactly what the dump's design
    // section and the companion file carry.
    std::unique_ptr<TProject> project = RichProject();
    TDesignData& design = project->Design();
    design.SetPlanScale(0.05);
    design.SetProfile(QStringLiteral("RiLSA"));
    // Times are minutes after midnight: 7 * 60 = 420 is 07:00 and 9 * 60 = 540 is 09:00.
    design.AddPeriod({QStringLiteral("Утро"), 7 * 60, 9 * 60, QStringLiteral("Утро")});
    // This period runs from 22:00 past midnight to 06:00, with its last field left empty.
    design.AddPeriod({QStringLiteral("Ночь"), 22 * 60, 6 * 60, {}});
    TRowDesign row;
    row.Speed = 60;
    row.Class = TMovementClass::TurningTight;
    // The first volume is absent and the second is 120.5. The companion test expects only {"Ночь":
    // 120.5}, so volumes follow the order of the periods and an absent one is not written.
    row.Volumes = {std::nullopt, 120.5};
    row.Width = 3.4;
    design.SetRow(0, row);
    TRowDesign pedestrian;
    // The pedestrian row sets only crossing length and saturation flow. Every other field keeps
    // its default.
    pedestrian.CrossingLength = 14;
    pedestrian.SaturationFlow = 1800;
    design.SetRow(1, pedestrian);
    TPairDesign pair;
    pair.ClearingDistance = 12.25;
    pair.FixedInterGreen = 6;
    design.SetPair(0, 1, pair);
    // Reset so the second pair carries only an entering distance of 0. Even that makes a pair,
    // which the diff test later removes as pairs[1].
    pair = {};
    pair.EnteringDistance = 0;
    design.SetPair(3, 0, pair);
    return project;
}

QJsonObject DumpWithDesign() {
    // Builds a fresh project on each call, so one case's edits to its dump cannot reach the next.
    return TextForm::Dump(*ProjectWithDesign());
}

TEST(DesignForm, ADumpCarriesTheDesignDataAndLoadsBackTheSame) {
    const std::unique_ptr<TProject> project = ProjectWithDesign();
    const QJsonObject dump = TextForm::Dump(*project);
    ASSERT_TRUE(dump.contains("design"));
    const std::unique_ptr<TProject> loaded = TextForm::Load(dump, SampleWorkspace());
    // Dump, load and dump again checks every field at once. The Row and Pair checks then compare
    // the typed values, not only their JSON.
    EXPECT_EQ(TextForm::Dump(*loaded), dump);
    EXPECT_EQ(loaded->Design().Row(0), project->Design().Row(0));
    EXPECT_EQ(*loaded->Design().Pair(0, 1), *project->Design().Pair(0, 1));
    // The project file holds none of it.
    EXPECT_EQ(ProjectFile::Write(*loaded), ProjectFile::Write(*RichProject()));
    // A project without design data gets no design key at all, not an empty one.
    EXPECT_FALSE(TextForm::Dump(*RichProject()).contains("design"));
}

TEST(DesignForm, TheCompanionFileReadsBackTheSame) {
    const std::unique_ptr<TProject> project = ProjectWithDesign();
    // The companion text is loaded into a different project with the same rows, then written again
    // and compared byte for byte.
    const QByteArray text = TextForm::DesignFileText(*project);
    const std::unique_ptr<TProject> other = RichProject();
    TextForm::LoadDesignFile(text, *other);
    EXPECT_EQ(TextForm::DesignFileText(*other), text);
    const QJsonObject file = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(file["format"]["name"], QStringLiteral("zmr3-design"));
    // Start minute 1320 (22 * 60) is written as the text 22:00.
    EXPECT_EQ(file["periods"][1]["from"], QStringLiteral("22:00"));
    EXPECT_EQ(file["rows"][0]["volumes"].toObject(), QJsonObject({{"Ночь", 120.5}}));
}

TEST(DesignForm, BadValuesAreRefusedWithTheirPath) {
    // Each case edits one field of an otherwise good dump. The expected message begins with the
    // JSON path of the refused value.
    const std::vector<TBadJson> cases = {
        {"speed past its range", [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "speed"}, 200); },
         "design.rows[0].speed: 200 больше 150"},
        {"a row the project lacks",
         [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "row"}, "9Т"); },
         "design.rows[0].row: нет строки сигнала «9Т»"},
        {"a class nobody knows",
         [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "class"}, "бегом"); },
         "design.rows[0].class: неизвестный вид движения «бегом»"},
        {"a volume for no period",
         [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "volumes"}, QJsonObject{{"День", 5}}); },
         "design.rows[0].volumes: нет периода «День»"},
        {"a negative volume",
         [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "volumes"}, QJsonObject{{"Утро", -5}}); },
         "design.rows[0].volumes: «Утро»: интенсивность не число 0…20000"},
        {"a pair that does not conflict",
         [](QJsonObject& j) {
             // 4С is row 3, and the only row it conflicts with is 1Т, so a pair of 2П and 4С is
             // refused as a whole and the message names the pair rather than a field.
             SetAt(j, {"design", "pairs", 0, "clearing"}, "2П");
             SetAt(j, {"design", "pairs", 0, "entering"}, "4С");
         },
         "design.pairs[0]: Сигналы 2П и 4С не конфликтуют"},
        {"a fixed time that is not whole",
         [](QJsonObject& j) { SetAt(j, {"design", "pairs", 0, "fixedInterGreen"}, 2.5); },
         "design.pairs[0].fixedInterGreen: 2.5 не целое число"},
        {"a time that is not a time",
         [](QJsonObject& j) { SetAt(j, {"design", "periods", 0, "to"}, "25:00"); },
         "design.periods[0].to: «25:00» не время ЧЧ:ММ"},
        {"two periods of one name",
         [](QJsonObject& j) { SetAt(j, {"design", "periods", 1, "name"}, "Утро"); },
         "design.periods[1]: Период «Утро» уже есть"},
        {"a scale of zero", [](QJsonObject& j) { SetAt(j, {"design", "planScale"}, 0); },
         "design.planScale: 0 меньше 0.0001"},
        {"an unknown field", [](QJsonObject& j) { SetAt(j, {"design", "rows", 0, "sped"}, 5); },
         "design.rows[0].sped: неизвестное поле"},
    };
    for (const TBadJson& c : cases) {
        // Each case gets a new dump, because the edit changes it in place.
        QJsonObject json = DumpWithDesign();
        c.edit(json);
        // c.what is printed so that a failing case is named.
        EXPECT_EQ(LoadError(json), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(DesignForm, AnUnreadableCompanionLeavesNoDesignData) {
    const QByteArray good = TextForm::DesignFileText(*ProjectWithDesign());
    QJsonObject newer = QJsonDocument::fromJson(good).object();
    // With kDesignFormatVersion at 1 this writes 2, matching the expected message.
    SetAt(newer, {"format", "version"}, TextForm::kDesignFormatVersion + 1);
    QJsonObject badRow = QJsonDocument::fromJson(good).object();
    // In the companion file the paths have no design prefix, since its root is the design object
    // itself.
    SetAt(badRow, {"pairs", 1, "clearing"}, "9Т");
    const std::pair<QByteArray, const char*> cases[] = {
        {"{\"format\":", "JSON не читается"},
        {QJsonDocument(newer).toJson(), "format.version: 2 больше 1"},
        {QJsonDocument(badRow).toJson(), "pairs[1].clearing: нет строки сигнала «9Т»"},
    };
    for (const auto& [text, message] : cases) {
        const std::unique_ptr<TProject> project = RichProject();
        try {
            TextForm::LoadDesignFile(text, *project);
            // Reached only when no exception was thrown. Any other exception type escapes and
            // fails the test.
            ADD_FAILURE() << message;
        } catch (const ETextForm& e) {
            // The check is by prefix because the message may carry more after the expected part.
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(message))) << e.Message().toStdString();
        }
        // The rows and the first pair were read before the bad one: none of it stays.
        EXPECT_TRUE(project->Design().IsEmpty()) << message;
    }
}

TEST(DesignForm, DiffSaysWhatChangedInTheDesignData) {
    const QJsonObject before = DumpWithDesign();
    // after is a copy, and SetAt changes only it.
    QJsonObject after = before;
    SetAt(after, {"design", "rows", 0, "speed"}, 40);
    SetAt(after, {"design", "planScale"}, 0.1);
    QJsonArray pairs = At(after, {"design", "pairs"}).toArray();
    // Removes the second pair, the (3, 0) one, which is reported below as 4С → 1Т.
    pairs.removeAt(1);
    SetAt(after, {"design", "pairs"}, pairs);
    QStringList lines;
    for (const TDifference& d : TextForm::Compare(before, after)) lines << d.Text;
    // Differences come in a fixed order: the design settings, then rows, then pairs. Rows and
    // pairs are named by their signal names, and 1Т is row 0.
    EXPECT_EQ(lines, QStringList({QStringLiteral("проектные данные: масштаб плана, м/пикс. 0.05 → 0.1"),
                                  QStringLiteral("строка 1Т: скорость 60 → 40"),
                                  QStringLiteral("пара 4С → 1Т: удалено")}));
    // Identical dumps give no differences.
    EXPECT_TRUE(TextForm::Compare(before, before).empty());
}

class DesignFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Opens through the design-aware loader and returns its warnings. A damaged companion is kept
    // aside unless the caller says otherwise.
    static QStringList Load(const QString& path, std::unique_ptr<TProject>& project,
                            DesignFile::TDamagedCompanion damaged =
                                DesignFile::TDamagedCompanion::KeepAside) {
        QStringList warnings;
        project = DesignFile::LoadProject(path, SampleWorkspace(), &warnings, damaged);
        return warnings;
    }
    // Sorted by name, so expected lists are alphabetical. Only files are listed, so a folder named
    // like a companion does not appear.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

TEST_F(DesignFileTest, CompanionNames) {
    // The extension, in either case, is replaced by .design.json. A dot in a folder name is not
    // taken for an extension, and a name without an extension just gets the suffix.
    EXPECT_EQ(DesignFile::CompanionPath("/a/b/Cross.ZMR"), "/a/b/Cross.design.json");
    EXPECT_EQ(DesignFile::CompanionPath("/a/b.c/Cross.zmr"), "/a/b.c/Cross.design.json");
    EXPECT_EQ(DesignFile::CompanionPath("/a/b.c/Cross"), "/a/b.c/Cross.design.json");
    // Only the last suffix is replaced, so Cross.v2.ZMR keeps .v2.
    EXPECT_EQ(DesignFile::CompanionPath("Cross.v2.ZMR"), "Cross.v2.design.json");
}

TEST_F(DesignFileTest, SaveOpenAndSaveAsKeepTheTwoFilesTogether) {
    const std::unique_ptr<TProject> project = ProjectWithDesign();
    DesignFile::SaveProject(*project, Path("a.ZMR"));
    // One save writes the project and its companion beside it.
    EXPECT_EQ(Files(), QStringList({"a.ZMR", "a.design.json"}));
    std::unique_ptr<TProject> opened;
    // A clean open gives no warnings.
    EXPECT_EQ(Load(Path("a.ZMR"), opened), QStringList());
    EXPECT_EQ(TextForm::Dump(*opened), TextForm::Dump(*project));
    // Save As: both under the new name, the old pair untouched.
    opened->Design().SetPlanScale(0.2);
    DesignFile::SaveProject(*opened, Path("b.ZMR"));
    EXPECT_EQ(Files(), QStringList({"a.ZMR", "a.design.json", "b.ZMR", "b.design.json"}));
    std::unique_ptr<TProject> reopened;
    Load(Path("a.ZMR"), reopened);
    // a keeps the 0.05 from ProjectWithDesign, while b has the 0.2 set before the second save.
    EXPECT_EQ(reopened->Design().PlanScale(), 0.05);
    Load(Path("b.ZMR"), reopened);
    EXPECT_EQ(reopened->Design().PlanScale(), 0.2);
    // A project without design data has no companion, and one left from before goes.
    reopened->Design().Clear();
    DesignFile::SaveProject(*reopened, Path("b.ZMR"));
    EXPECT_EQ(Files(), QStringList({"a.ZMR", "a.design.json", "b.ZMR"}));
    // c has no design data and never had a companion, so none is made.
    DesignFile::SaveProject(*RichProject(), Path("c.ZMR"));
    EXPECT_EQ(Files(), QStringList({"a.ZMR", "a.design.json", "b.ZMR", "c.ZMR"}));
}

// Whichever of the two files cannot be written, both old files stay and nothing is left.
TEST_F(DesignFileTest, AFailedSaveLeavesBothOldFiles) {
    const QString path = Path("a.ZMR");
    DesignFile::SaveProject(*ProjectWithDesign(), path);
    const QByteArray oldProject = FileBytes(path);
    const QByteArray oldDesign = FileBytes(DesignFile::CompanionPath(path));
    std::unique_ptr<TProject> changed = ProjectWithDesign();
    changed->SetName(QStringLiteral("Другой"));
    // A profile name longer than the project file makes the companion the larger file.
    changed->Design().SetProfile(QString(40000, QLatin1Char('x')));
    // Both sizes are measured in memory from the changed project. The assertion below makes sure a
    // limit can lie between them.
    const qint64 projectSize = ProjectFile::Write(*changed).size();
    const qint64 designSize = TextForm::DesignFileText(*changed).size();
    ASSERT_LT(projectSize, designSize);
    // The first limit is half the project file, so not even the project file can be written. The
    // second lies halfway between the two sizes, so the project file fits but the companion does
    // not. For example, sizes of 1000 and 41000 give limits of 500 and 21000.
    for (const qint64 limit : {projectSize / 2, (projectSize + designSize) / 2}) {
        QString error;
        {
            // The limit holds only inside this block and is lifted before the files are read back.
            TFileSizeLimit sizeLimit(limit);
            try {
                DesignFile::SaveProject(*changed, path);
            } catch (const Exception& e) {
                error = e.Message();
            }
        }
        // The limit is printed so the two cases can be told apart.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Ошибка записи файла"))) << limit;
        EXPECT_EQ(FileBytes(path), oldProject) << limit;
        EXPECT_EQ(FileBytes(DesignFile::CompanionPath(path)), oldDesign) << limit;
        // No temporary files remain beside the two old ones.
        EXPECT_EQ(Files(), QStringList({"a.ZMR", "a.design.json"})) << limit;
    }
    // A companion that is a folder is refused before anything changes.
    QDir(dir_.path()).mkdir("d.design.json");
    DesignFile::SaveProject(*RichProject(), Path("d.ZMR"));  // no design data: the folder stays
    // With design data the companion must be written, and the folder at its path makes the save
    // throw.
    EXPECT_THROW(DesignFile::SaveProject(*changed, Path("d.ZMR")), Exception);
    // d.ZMR still has the bytes of the first save, so the refusal came before the project file was
    // replaced.
    EXPECT_EQ(FileBytes(Path("d.ZMR")), ProjectFile::Write(*RichProject()));
}

TEST_F(DesignFileTest, ADamagedCompanionOpensWithAWarningAndIsKeptAside) {
    const QString path = Path("a.ZMR");
    DesignFile::SaveProject(*ProjectWithDesign(), path);
    const QString companion = DesignFile::CompanionPath(path);
    QFile file(companion);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The format header is valid but the array is cut off, so the JSON cannot be parsed.
    file.write("{\"format\": {\"name\": \"zmr3-design\", \"version\": 1}, \"rows\": [");
    file.close();
    const QByteArray damaged = FileBytes(companion);

    std::unique_ptr<TProject> opened;
    // The command-line tool only says so.
    QStringList warnings = Load(path, opened, DesignFile::TDamagedCompanion::Report);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Проектные данные %1 не прочитаны: JSON не читается").arg(companion)))
        << warnings[0].toStdString();
    // Report mode makes no copy.
    EXPECT_FALSE(QFileInfo::exists(DesignFile::DamagedCopyPath(companion)));

    // The default, KeepAside, warns and copies the damaged file to DamagedCopyPath.
    warnings = Load(path, opened);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].endsWith(
        QStringLiteral("Файл сохранен как %1.").arg(DesignFile::DamagedCopyPath(companion))));
    // A damaged companion gives no design data at all, not a partial read.
    EXPECT_TRUE(opened->Design().IsEmpty());
    EXPECT_EQ(FileBytes(DesignFile::DamagedCopyPath(companion)), damaged);
    // Saving the project, with or without new design data, never touches the copy.
    DesignFile::SaveProject(*opened, path);
    // Without design data, the save removes the damaged companion itself.
    EXPECT_FALSE(QFileInfo::exists(companion));
    EXPECT_EQ(FileBytes(DesignFile::DamagedCopyPath(companion)), damaged);
}

}  // namespace
