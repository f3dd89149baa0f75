/*
 * These tests write projects to bytes with ProjectFile and read them back through the shared
 * sample workspace, comparing summaries, individual fields and the rewritten bytes. Some tests
 * look at single header fields and records using HeaderU32 and the layout offsets, and some patch
 * bytes and reseal the CRC with Patched or WithCRC. Other tests go through real files in a
 * ProgramFolderFixture and check that a refused or failed save leaves any existing file unchanged.
 * They also check that a file over kMaxFileBytes is refused before it is read.
 */
#include "projectfile/ProjectFile.h"

#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "RandomProject.h"
#include "SampleProjects.h"
#include "cli/ProjectSummary.h"
#include "flash/ImageBuilder.h"
#include "model/OleDateTime.h"
#include "platform/CodePage.h"
#include "projectfile/ProjectFileLayout.h"

#include <gtest/gtest.h>
#include <QFile>
#include <functional>

using namespace ProjectFileLayout;

namespace {

// The file name is fixed because the reader puts it into its error messages.
std::unique_ptr<TProject> ReadBack(const QByteArray& file) {
    return ProjectFile::Read(file, SampleWorkspace(), QStringLiteral("test.ZMR"));
}

// A byte-identical rewrite of the loaded project proves that reading lost nothing the writer
// stores, which is more than the summary comparison alone shows.
TEST(ProjectFile, SavedProjectReadsBackTheSameAndWritesTheSameBytes) {
    const auto original = RichProject();
    const QByteArray file = ProjectFile::Write(*original);
    const auto loaded = ReadBack(file);
    EXPECT_EQ(ProjectSummary(*loaded), ProjectSummary(*original));
    EXPECT_EQ(ProjectFile::Write(*loaded), file);

    // What the summary does not show.
    const TDirectionList& directions = loaded->Directions();
    ASSERT_EQ(directions.Count(), original->Directions().Count());
    // RowCount counts signals, not directions, because a direction can have several signals
    // (direction 4 has at least four), so rows go through SignalByRow.
    for (int row = 0; row < directions.RowCount(); ++row) {
        const TTrend& a = *original->Directions().SignalByRow(row);
        const TTrend& b = *directions.SignalByRow(row);
        for (int state = 0; state < kSignalStateCount; ++state) {
            EXPECT_EQ(b.TactTime(state), a.TactTime(state)) << row << ' ' << state;
            EXPECT_EQ(b.TransitionTime(state), a.TransitionTime(state)) << row << ' ' << state;
        }
        EXPECT_EQ(b.RedMonitoring(), a.RedMonitoring()) << row;
        EXPECT_EQ(b.GreenMonitoring(), a.GreenMonitoring()) << row;
        EXPECT_EQ(b.Conflicts().Count(), a.Conflicts().Count()) << row;
    }
    EXPECT_TRUE(directions[4]->Signals(3)->HasConflict(*directions.SignalByRow(2)));
    EXPECT_EQ(loaded->Phases().CallList(1).CallDevice(), directions[6]);
    EXPECT_EQ(loaded->Phases().CallList(2).CallDevice(), directions[7]);
    EXPECT_EQ(loaded->Phases().WorkList()[0]->Duration(0), 30);
    EXPECT_EQ(loaded->Phases().WorkList()[2]->Duration(1), 45);
    EXPECT_EQ(loaded->Controllers()[1]->Options(), 1);
    EXPECT_EQ(loaded->ImageOptions(), ioQuickCall | ioCalcTProm);
    EXPECT_EQ(loaded->AllRedTime(), 5);
    EXPECT_EQ(loaded->Scheme().PlanPicture(), original->Scheme().PlanPicture());
    EXPECT_EQ(loaded->Scheme().ObjectCount(), 3);

    // The intermediate tacts, computed once after reading, are those of the original.
    auto lists = [](TProject& p) {
        TPhaseStg& s = p.Phases();
        return std::vector<TPhaseList*>{&s.WorkList(), &s.DispatcherList(), &s.CallList(1),
                                        &s.CallList(2), &s.SpecialList()};
    };
    const auto originalLists = lists(*original);
    const auto loadedLists = lists(*loaded);
    for (size_t l = 0; l < originalLists.size(); ++l) {
        ASSERT_EQ(loadedLists[l]->Count(), originalLists[l]->Count()) << l;
        for (int i = 0; i < originalLists[l]->Count(); ++i) {
            const TPhase& a = *(*originalLists[l])[i];
            const TPhase& b = *(*loadedLists[l])[i];
            // Boundaries are not stored in the file; they are computed after reading, so equal
            // boundaries show that the computation saw the same phases and durations.
            EXPECT_EQ(std::vector<int>(b.Boundaries().begin(), b.Boundaries().end()),
                      std::vector<int>(a.Boundaries().begin(), a.Boundaries().end()))
                << l << ' ' << i;
            EXPECT_EQ(b.Number(), a.Number()) << l << ' ' << i;
            EXPECT_EQ(b.Signals().Count(), a.Signals().Count()) << l << ' ' << i;
        }
    }
}

// Seeds 1 to 100 give a fixed set of generated projects; the seed is printed with a failure so
// that the failing project can be rebuilt.
TEST(ProjectFile, RandomProjectsReadBackToTheSameBytes) {
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        TProject project;
        BuildRandomProject(project, seed);
        const QByteArray file = ProjectFile::Write(project);
        ASSERT_EQ(ProjectFile::Write(*ReadBack(file)), file) << seed;
    }
}

TEST(ProjectFile, HeaderStartsWithLengthSignatureVersionAndSystemID) {
    const auto project = RichProject();
    const QByteArray file = ProjectFile::Write(*project);
    // The first four bytes are the header length 125 in little-endian order, then come the three
    // signature letters, the version byte 3 and the system ID 42 that RichProject sets.
    EXPECT_EQ(file.left(9), QByteArray("\x7D\x00\x00\x00ZMR\x03\x2A", 9));
    // The controller block starts at offset 125, right after a header of that length.
    EXPECT_EQ(HeaderU32(file, hfControllers), 125u);
    // Options word: QuickCall is bit 0 and CalcTProm bit 3 in the file.
    EXPECT_EQ(static_cast<uint8_t>(file[hfOptions]), 0x09);
    EXPECT_EQ(static_cast<uint8_t>(file[hfAllRedTime]), 5);
}

TEST(ProjectFile, DirectionRecordHoldsControllerAndOutputOfEachSlot) {
    auto project = SampleWorkspace().CreateProject();
    project->Controllers().AddController(Model16());
    TController* second = project->Controllers().AddController(Model16());
    project->Directions().AddDirection(skTransport);
    project->Directions()[0]->Signals(0)->SetOutput(lsGreen, second->Outputs(5));
    const QByteArray file = ProjectFile::Write(*project);
    // The direction block begins with a count byte, so the first record is one byte further on.
    const int record = static_cast<int>(HeaderU32(file, hfDirections)) + 1;
    EXPECT_EQ(static_cast<uint8_t>(file[record]), skTransport);
    // After the kind byte come controller and output index pairs, one per slot. The last pair here
    // is controller 1, the second controller, with output 5, as set for the green slot.
    EXPECT_EQ(file.mid(record + 1, 6), QByteArray("\x00\x00\x00\x01\x01\x05", 6));
    // The byte at offset 15 of the record is the visible signal count, 1 for this single transport
    // direction.
    EXPECT_EQ(static_cast<uint8_t>(file[record + 15]), 1);
}

// With no call devices, both device fields hold 0xFFFFFFFF, and both call-phase blocks begin with
// a phase count of zero. The picture and scheme offsets are 0 when the project has neither.
TEST(ProjectFile, ProjectWithoutCallDevices) {
    const auto project = SampleWorkspace().CreateProject();
    const QByteArray file = ProjectFile::Write(*project);
    EXPECT_EQ(HeaderU32(file, hfCallDevice1), 0xFFFFFFFFu);
    EXPECT_EQ(HeaderU32(file, hfCallDevice2), 0xFFFFFFFFu);
    EXPECT_EQ(file[HeaderU32(file, hfCallPhases1)], 0);
    EXPECT_EQ(file[HeaderU32(file, hfCallPhases2)], 0);
    EXPECT_EQ(HeaderU32(file, hfPicture), 0u);
    EXPECT_EQ(HeaderU32(file, hfScheme), 0u);
}

TEST(ProjectFile, DisabledEntryIsStoredAsTimePlusOne) {
    auto project = SampleWorkspace().CreateProject();
    TDayPlanItem* entry = project->Plans().DayPlans(0)->AddEntryAfter(0);
    entry->SetTime(0.5);
    entry->SetEnabled(false);
    const QByteArray file = ProjectFile::Write(*project);
    // Day plan block: count, name, entry count, entry 0 (9 bytes), entry 1.
    const int entry1 = static_cast<int>(HeaderU32(file, hfDayPlans)) + 1 + kNameFieldWidth + 1 + 9;
    double stored = 0;
    memcpy(&stored, file.constData() + entry1, sizeof stored);
    EXPECT_DOUBLE_EQ(stored, 1.5);
    const auto loaded = ReadBack(file);
    const TDayPlanItem& back = *loaded->Plans().DayPlans(0)->Entries(1);
    EXPECT_FALSE(back.Enabled());
    EXPECT_DOUBLE_EQ(back.Time(), 0.5);
}

// One converter serves every name of a file: a character Windows-1251 lacks spoils no later name.
TEST(ProjectFile, NamesAfterOneWithACharacterOutsideTheCodePageComeBackWhole) {
    // The Chinese character cannot be encoded in Windows-1251, and the names after it must still
    // come back unchanged.
    auto project = SampleWorkspace().CreateProject();
    project->SetName(QStringLiteral("Узел 中"));
    project->NewCycle()->SetName(QStringLiteral("中Утро"));
    project->NewCycle()->SetName(QStringLiteral("Вечер ёЁ"));
    project->Plans().DayPlans(0)->SetName(QStringLiteral("Будни"));
    const auto loaded = ReadBack(ProjectFile::Write(*project));
    // As a converter of its own gives them.
    auto alone = [](const QString& name) {
        return CodePage::FromWin1251(CodePage::ToWin1251(name));
    };
    EXPECT_EQ(loaded->Name(), alone(QStringLiteral("Узел 中")));
    EXPECT_EQ(loaded->Cycles().Cycles(0)->Name(), alone(QStringLiteral("中Утро")));
    // Shows that the character really is lost, so the later equality checks do test names that
    // follow a spoiled one.
    EXPECT_NE(loaded->Cycles().Cycles(0)->Name(), QStringLiteral("中Утро"));
    EXPECT_EQ(loaded->Cycles().Cycles(1)->Name(), QStringLiteral("Вечер ёЁ"));
    EXPECT_EQ(loaded->Plans().DayPlans(0)->Name(), QStringLiteral("Будни"));
}

// Adding after a last entry at 23:58 used to give a second entry at 23:58; the project holding
// one must open, and keep it as it is in the file and in the flash image.
TEST(ProjectFile, SecondDayPlanEntryAtTheSameMinuteOpensAndSavesBackUnchanged) {
    // Both entries of the second day plan are given 23:58, so they fall on the same minute.
    const auto project = RichProject();
    TDayPlan& plan = *project->Plans().DayPlans(1);
    const double lateMinute = OleDateTime::FromTime(QTime(23, 58));
    plan.Entries(0)->SetTime(lateMinute);
    plan.AddEntryAfter(0)->SetTime(lateMinute);
    ASSERT_EQ(plan.Entries(1)->Minute(), plan.Entries(0)->Minute());
    const QByteArray file = ProjectFile::Write(*project);
    const TController& controller = *project->Controllers()[0];
    // The flash image is built before saving, so the loaded project's image can be compared with
    // the original's byte for byte.
    const QByteArray image = BuildImage(*project, controller, project->ImageOptions(), 3);

    const auto loaded = ReadBack(file);
    const TDayPlan& back = *loaded->Plans().DayPlans(1);
    ASSERT_EQ(back.Count(), 2);
    // Value is compared exactly, not by minute, so reading must not move the duplicate entry to
    // another time.
    EXPECT_EQ(back.Entries(1)->Value(), lateMinute);
    EXPECT_EQ(ProjectFile::Write(*loaded), file);
    EXPECT_EQ(BuildImage(*loaded, *loaded->Controllers()[0], loaded->ImageOptions(), 3), image);
}

// A name of 45 characters is cut to its first 41, and the spaces around the project name are
// trimmed on the way through the file.
TEST(ProjectFile, LongNamesAreCutToTheField) {
    auto project = SampleWorkspace().CreateProject();
    const QString name = QStringLiteral("Ц").repeated(45);
    project->NewCycle()->SetName(name);
    project->SetName(QStringLiteral("  Перекресток  "));
    const auto loaded = ReadBack(ProjectFile::Write(*project));
    EXPECT_EQ(loaded->Cycles().Cycles(0)->Name(), name.left(41));
    EXPECT_EQ(loaded->Name(), QStringLiteral("Перекресток"));
}

// A header length of 94 marks a short version 3 header. Each field it lacks must keep the value of
// a newly created project, not read bytes that belong to a block.
TEST(ProjectFile, ShortVersion3HeaderKeepsTheNewProjectsValues) {
    const QByteArray full = ProjectFile::Write(*RichProject());
    const QByteArray shortHeader = Patched(full, [](QByteArray& f) { SetU32(f, hfLength, 94); });
    const auto loaded = ReadBack(shortHeader);
    EXPECT_EQ(loaded->ImageOptions(), 0);
    EXPECT_EQ(loaded->AllRedTime(), 3);
    EXPECT_EQ(loaded->Phases().DispatcherList().Count(), 0);
    EXPECT_EQ(loaded->Phases().CallList(2).Count(), 2);
    EXPECT_FALSE(loaded->Phases().CallList(1).HasCallSupport());
    EXPECT_EQ(loaded->Directions().SignalByRow(0)->TransitionTime(2), 0);
    EXPECT_EQ(loaded->Phases().CallList(1).Count(), 3);  // call list 1 is read
    EXPECT_EQ(loaded->Scheme().PlanPicture(), "GIF89a-picture-bytes");  // its fields end at byte 93
    EXPECT_FALSE(loaded->Scheme().HasObjects());
    EXPECT_EQ(loaded->Phases().WorkList()[2]->Number(), 3);  // numbers as appended
    EXPECT_EQ(loaded->Directions().Count(), 8);
}

// Five filler bytes are inserted after the 125-byte header, and every block offset is moved up by
// 5 so that it points at the same data. The length field then says 130, and WithCRC reseals the
// file. The reader must use the fields it knows and skip the rest.
TEST(ProjectFile, LongerHeaderIsReadAsItsFirst125Bytes) {
    const QByteArray file = ProjectFile::Write(*RichProject());
    QByteArray longer = file;
    longer.insert(kHeaderLength, QByteArray(5, '\x7F'));
    // Only offset fields are moved; hfPictureSize is a size, not an offset, so it is left as it
    // is.
    for (int field : {hfControllers, hfDirections, hfConflicts, hfWorkPhases, hfCallPhases1,
                      hfCycles, hfDayPlans, hfWeekPlans, hfYearPlan, hfPicture, hfScheme,
                      hfDispatcherPhases, hfPhaseNumbers, hfCallPhases2, hfTransitionTimes})
        SetU32(longer, field, HeaderU32(longer, field) + 5);
    SetU32(longer, hfLength, 130);
    const auto loaded = ReadBack(WithCRC(longer));
    EXPECT_EQ(ProjectSummary(*loaded), ProjectSummary(*ReadBack(file)));
}

TEST(ProjectFile, SaveAndLoadThroughFiles) {
    ProgramFolderFixture folder;
    const QString path = folder.FilePath(QStringLiteral("перекресток.ZMR"));
    const auto project = RichProject();
    ProjectFile::SaveProject(*project, path);
    const auto loaded = ProjectFile::LoadProject(path, SampleWorkspace());
    EXPECT_EQ(ProjectSummary(*loaded), ProjectSummary(*project));
}

// A duration of 300 cannot be written as one byte, so the save throws, and the check then shows
// that the old file still holds its text. A path in a directory that does not exist must also
// throw, with a message that is not empty.
TEST(ProjectFile, FailedSaveLeavesTheExistingFileAsItWas) {
    ProgramFolderFixture folder;
    const QString path = folder.FilePath(QStringLiteral("keep.ZMR"));
    folder.WriteFile(QStringLiteral("keep.ZMR"), "previous contents");
    auto project = SampleWorkspace().CreateProject();
    project->NewCycle();
    project->Phases().WorkList()[0]->SetDuration(0, 300);  // more than a file byte holds
    EXPECT_THROW(ProjectFile::SaveProject(*project, path), Exception);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "previous contents");

    try {
        ProjectFile::SaveProject(*SampleWorkspace().CreateProject(),
                                 folder.FilePath(QStringLiteral("missing/dir/x.ZMR")));
        FAIL() << "saved";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
}

// Saving writes only a file that opens again as the same project: one the reader would refuse
// or change is not written, and the file there stays as it was.
TEST(ProjectFile, SavingRefusesAProjectWhoseFileWouldNotReadBack) {
    ProgramFolderFixture folder;
    const QString path = folder.FilePath(QStringLiteral("keep.ZMR"));
    folder.WriteFile(QStringLiteral("keep.ZMR"), "previous contents");
    // Each function makes a project that writes without error but would read back refused or
    // changed, one for each reason named in the comments inside.
    const std::function<void(TProject&)> doubles[] = {
        // The reader drops the quick call of a project without a call phase.
        [](TProject& p) { p.SetImageOption(ioQuickCall, true); },
        // The reader refuses one call device serving both call lists.
        [](TProject& p) {
            p.Phases().CallList(1).AddPhase(1, false);
            p.Phases().CallList(1).SetCallSupport(true);
            p.Phases().CallList(2).SetCallDevice(p.Phases().CallList(1).CallDevice());
        },
    };
    for (const auto& makeDouble : doubles) {
        auto project = SampleWorkspace().CreateProject();
        makeDouble(*project);
        try {
            ProjectFile::SaveProject(*project, path);
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectFile::NotReadableMessage());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "previous contents");
        // WriteChecked refuses the same projects without a file being involved.
        EXPECT_THROW(ProjectFile::WriteChecked(*project), Exception);
    }
    // After the refusals, a valid project saves over the same path and loads back, so the refusals
    // are tied to those projects and not to the path.
    ProjectFile::SaveProject(*RichProject(), path);
    EXPECT_EQ(ProjectFile::LoadProject(path, SampleWorkspace())->Name(), RichProject()->Name());
}

// A project file is a few kilobytes: what cannot be one is refused before it is read.
TEST(ProjectFile, AFileTooLargeForAProjectIsRefusedUnread) {
    ProgramFolderFixture folder;
    const QString path = folder.FilePath(QStringLiteral("huge.ZMR"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(ProjectFile::kMaxFileBytes + 1));
    }
    try {
        ProjectFile::LoadProject(path, SampleWorkspace());
        FAIL() << "read";
    } catch (const Exception& e) {
        // This message carries the full path it was given, unlike the damage messages, which carry
        // only the name passed to Read.
        EXPECT_EQ(e.Message(), QStringLiteral("Файл %1 слишком велик").arg(path));
    }
}

}  // namespace
