/*
 * Tests controller models loaded from library files: the values each sample library reports, how
 * control option bits become output monitoring flags, the errors for files that are no valid
 * library, and finding a model by ID in a list. A TZMRModel is built from a folder path and a file
 * name, and refused files raise an exception in the constructor. Tests that need a special library
 * copy or write it into a fresh ProgramFolderFixture folder.
 */
#include "model/ZMRModels.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives the folder holding the sample libraries, for tests that need no special file.
QString Bin() {
    return ProgramFolderFixture::BuildProgramFolder();
}

TEST(ZMRModel, SampleModelsReportTheirValues) {
    struct Row {
        const char* file;
        const char* description;
        int id, revision, outputs, inputs;
        const char* lastOutput;
        uint32_t lastMask;
    };
    const Row rows[] = {
        {"ZMR3-16.CML", "ZMR-3, 16 выходов", 316, 1, 16, 4, "K16", 1u << 15},
        {"ZMR3-32.CML", "ZMR-3, 32 выхода", 332, 2, 32, 8, "K32", 1u << 31},
        {"ZMR3-8L.CML", "ZMR-3L, 8 выходов", 308, 3, 8, 0, "L8", 1u << 24},
    };
    // The last output's mask need not follow its index: bit 15 for output 16 of the 16-output
    // model, but bit 24 for output 8 of the line model.
    for (const Row& row : rows) {
        TZMRModel model(Bin(), row.file);
        EXPECT_EQ(model.Description(), QString::fromUtf8(row.description));
        EXPECT_EQ(model.ID(), row.id);
        EXPECT_EQ(model.Revision(), row.revision);
        // ASSERT because the last output is fetched by this count next.
        ASSERT_EQ(model.OutputCount(), row.outputs);
        EXPECT_EQ(model.InputCount(), row.inputs);
        const TZMRModelOutput* last = model.Outputs(row.outputs - 1);
        EXPECT_EQ(last->Description(), row.lastOutput);
        EXPECT_EQ(last->Mask(), row.lastMask);
        EXPECT_EQ(last->Index(), row.outputs - 1);
    }
}

TEST(ZMRModel, OutputFlagsFromControlOptions) {
    const struct {
        uint32_t options;
        TOutputFlags flags;
    } cases[] = {
        {0, ofNoMonitoring},    {1, ofRedMonitoring},
        {2, ofGreenMonitoring}, {3, ofGreenMonitoring | ofRedMonitoring},
        {4, ofThirdOption},     {8, ofNoMonitoring},  // bits beyond the table mean nothing
    };
    // Bit 0 gives red monitoring, bit 1 green, both bits both flags, and bit 2 the third option.
    for (const auto& c : cases)
        EXPECT_EQ(OutputFlagsFromCtlOptions(c.options), c.flags) << c.options;

    TZMRModel lineModel(Bin(), "ZMR3-8L.CML");
    // The line model's first output monitors both lamps, and its second has the third option.
    EXPECT_EQ(lineModel.Outputs(0)->Flags(), ofGreenMonitoring | ofRedMonitoring);
    EXPECT_EQ(lineModel.Outputs(1)->Flags(), ofThirdOption);
    EXPECT_EQ(lineModel.Outputs(0)->Mask(), 1u << 31);
}

TEST(ZMRModel, LibraryWithoutIsCmlIsNotValid) {
    ProgramFolderFixture folder;
    folder.CopyTestPlugin("NoIsCml.CML");
    try {
        TZMRModel model(folder.Path(), "NoIsCml.CML");
        FAIL() << "loaded";
    } catch (const EZMRModel& e) {
        EXPECT_EQ(e.Message(), "NoIsCml.CML is not valid library");
    }
}

TEST(ZMRModel, FailingOutputCallsAreRefusedAtLoad) {
    ProgramFolderFixture folder;
    folder.CopyTestPlugin("Failing.CML");
    try {
        // The constructor already calls the library's output functions, so a library whose calls
        // fail is refused at load, not on first use.
        TZMRModel model(folder.Path(), "Failing.CML");
        FAIL() << "loaded";
    } catch (const EZMRModel& e) {
        EXPECT_EQ(e.Message(), "Invalid library implementation");
    }
}

TEST(ZMRModel, ModelWithoutOutputsOrInputsLoads) {
    ProgramFolderFixture folder;
    folder.CopyTestPlugin("Empty.CML");
    TZMRModel model(folder.Path(), "Empty.CML");
    EXPECT_EQ(model.OutputCount(), 0);
    EXPECT_EQ(model.InputCount(), 0);
}

TEST(ZMRModel, FileThatIsNoLibraryIsReportedInRussianWithTheLoadersDetail) {
    ProgramFolderFixture folder;
    folder.WriteFile("Broken.CML", "not a library");
    try {
        TZMRModel model(folder.Path(), "Broken.CML");
        FAIL() << "loaded";
    } catch (const EZMRModel&) {
        // A model error is caught in its own handler, so it fails the test instead of passing as
        // the loader's error.
        FAIL() << "the loader's own error was expected";
    } catch (const Exception& e) {
        // The message must be the Russian text with the file name and the loader's detail in
        // parentheses, with none of the loader's English wording.
        EXPECT_TRUE(e.Message().startsWith("Не удается загрузить библиотеку ")) << e.what();
        EXPECT_TRUE(e.Message().contains("Broken.CML: файл не является подходящей библиотекой ("))
            << e.what();
        EXPECT_FALSE(e.Message().contains("Cannot load library")) << e.what();
    }
}

TEST(ZMRModel, LookupByIdFindsTheFirstMatch) {
    TZMRModelList models;
    models.Add(std::make_unique<TZMRModel>(Bin(), "ZMR3-32.CML"));
    models.Add(std::make_unique<TZMRModel>(Bin(), "ZMR3-16.CML"));
    models.Add(std::make_unique<TZMRModel>(Bin(), "ZMR3-16.CML"));
    // Two models share ID 316, and the lookup returns the one added first.
    EXPECT_EQ(models.FindByID(316), models[1]);
    EXPECT_EQ(models.FindByID(332), models[0]);
    EXPECT_EQ(models.FindByID(999), nullptr);
}

}  // namespace
