// Random projects under every image options byte: the masks of every tact record and phase table
// entry are those the signals' states give, asked signal by signal of the model, and a project
// read back from its file gives the same images.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "RandomProject.h"
#include "ProjectFixture.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageFormat.h"
#include "flash/ImageLayout.h"
#include "flash/LampMasks.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>

namespace {

// The number of random project seeds, 1 through 60.
constexpr uint32_t kProjects = 60;

uint32_t OutputsOf(const TController& controller, const TTrendGroup& direction, TLampSet lamps) {
    // For each lamp slot in the set, ORs in the mask that OwnOutputMask gives for this controller
    // and the direction's output at that slot.
    uint32_t mask = 0;
    for (int slot = 0; slot < kLampSlotCount; ++slot)
        if (ZMRTypes::SlotInSet(lamps, slot)) mask |= OwnOutputMask(controller, direction.Output(slot));
    return mask;
}

// The lamps of a tact record as the image describes them, state by state; no phase is the
// flashing-yellow record.
TTactMasks ReferenceMasks(const TProject& project, const TController& controller,
                          const TPhase* phase, int step) {
    // For the flashing-yellow record, on holds every signal's lamps in yellow flashing mode and
    // steady is 0. For a step, both masks come from the signal's state at that step. Step -1
    // stands for a phase-table entry, whose flashing lamps come from the extra green or extra red
    // state, depending on whether the signal is open in the phase. Steady is on without the
    // flashing lamps.
    uint32_t on = 0;
    uint32_t flashing = 0;
    for (const TTrendGroup* direction : project.Directions()) {
        for (int i = 0; i < direction->SignalCount(); ++i) {
            const TTrend& signal = *direction->Signals(i);
            if (phase == nullptr) {
                on |= OutputsOf(controller, *direction,
                                ZMRTypes::LampsOn(signal.Kind(), ssYellowFlashingMode));
                continue;
            }
            const int state = phase->SignalStateAt(signal, step);
            const int flashingState =
                step < 0 ? (phase->IsOpen(&signal) ? ssExtraGreen : ssExtraRed) : state;
            on |= OutputsOf(controller, *direction, ZMRTypes::LampsOn(signal.Kind(), state));
            flashing |= OutputsOf(controller, *direction,
                                  ZMRTypes::LampsFlashing(signal.Kind(), flashingState));
        }
    }
    return {on, phase == nullptr ? 0 : on & ~flashing};
}

void ExpectReferenceMasks(const TProject& project, int controllerIndex, uint8_t options) {
    const TController& controller = *project.Controllers()[controllerIndex];
    const QByteArray image = Build(project, controllerIndex, options);
    // The layout is computed on its own and gives each tact record's offset, phase and step, so
    // the built image must have the same size.
    const TImageLayout layout(project, options, 1);
    ASSERT_EQ(image.size(), layout.Size());
    for (const TTactRecord& record : layout.TactRecords()) {
        const TRecordView view = ReadRecord(image, record.Offset);
        const TTactMasks expected = ReferenceMasks(project, controller, record.Phase, record.Step);
        ASSERT_EQ(view.On, expected.On) << "record at " << record.Offset;
        ASSERT_EQ(view.Steady, expected.Steady) << "record at " << record.Offset;
        ASSERT_TRUE(view.ChecksumOk) << "record at " << record.Offset;
    }
    // Only ioCalcTProm images carry a phase table.
    if (!layout.Has(ioCalcTProm)) return;
    const int table = layout.PhaseAreaOffset();
    // The table's first byte is its entry count, and entries of kPhaseTableEntryLength bytes
    // follow it.
    for (int e = 0; e < U8At(image, table); ++e) {
        const int entry = table + 1 + ImageFormat::kPhaseTableEntryLength * e;
        // The low six bits give the phase number. The entry's on mask sits at +2 and its steady
        // mask at +6.
        const int number = U8At(image, entry + 1) & 0x3F;
        const TTactMasks expected =
            ReferenceMasks(project, controller, project.Phases().FindByNumber(number), -1);
        ASSERT_EQ(U32At(image, entry + 2), expected.On) << "phase " << number;
        ASSERT_EQ(U32At(image, entry + 6), expected.Steady) << "phase " << number;
    }
}

TEST(ImageReference, RecordMasksFollowTheSignalStatesUnderEveryOptionsByte) {
    for (uint32_t seed = 1; seed <= kProjects; ++seed) {
        SCOPED_TRACE(seed);
        TProject project;
        BuildRandomProject(project, seed);
        for (int c = 0; c < project.Controllers().Count(); ++c)
            for (int options = 0; options <= kImageOptionsMask; ++options)
                ExpectReferenceMasks(project, c, uint8_t(options));
    }
}

TEST(ImageReference, ProjectReadBackFromItsFileGivesTheSameImages) {
    for (uint32_t seed = 1; seed <= kProjects; ++seed) {
        SCOPED_TRACE(seed);
        TWorkspace workspace(SampleModels(), 3);
        BuildRandomProject(workspace.Project(), seed);
        const TProject& project = workspace.Project();
        // The project is written to bytes and read back into the same workspace under a file name.
        const auto read =
            ProjectFile::Read(ProjectFile::Write(project), workspace, QStringLiteral("r.ZMR"));
        for (int c = 0; c < project.Controllers().Count(); ++c)
            for (int options = 0; options <= kImageOptionsMask; ++options)
                ASSERT_EQ(Build(*read, c, uint8_t(options)), Build(project, c, uint8_t(options)))
                    << "controller " << c << ", options " << options;
    }
}

// Building every controller's image at once gives each image as building it alone does.
TEST(ImageReference, AllImagesAtOnceAreTheImagesOneByOne) {
    for (uint32_t seed = 1; seed <= kProjects; ++seed) {
        SCOPED_TRACE(seed);
        TProject project;
        BuildRandomProject(project, seed);
        for (int options = 0; options <= kImageOptionsMask; ++options) {
            // BuildImages gives one result per controller, in controller order, and none may
            // report an error.
            const std::vector<TImageResult> all = BuildImages(project, uint8_t(options), 1);
            ASSERT_EQ(int(all.size()), project.Controllers().Count());
            for (int c = 0; c < project.Controllers().Count(); ++c) {
                ASSERT_FALSE(all[c].Error);
                ASSERT_EQ(all[c].Image, Build(project, c, uint8_t(options)))
                    << "controller " << c << ", options " << options;
            }
        }
    }
}

}  // namespace
