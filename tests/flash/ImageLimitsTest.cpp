// What does not fit a flash image is refused with a message, never written wrapped.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "flash/ImageBuilder.h"

#include <gtest/gtest.h>

namespace {

QString BuildError(const TProject& project) {
    try {
        Build(project);
    } catch (const EFlashImage& e) {
        return e.Message();
    }
    return QString();
}

TEST(ImageLimits, DayPlanOf84EntriesFitsAndOf85IsRefused) {
    TProject project;
    MakeSmallestProject(project);
    TDayPlan& plan = *project.Plans().DayPlans(0);
    plan.SetName(QStringLiteral("Будни"));
    AddDayPlanEntries(plan, 84);
    const QByteArray image = Build(project);
    EXPECT_EQ(U8At(image, 101), 255);
    EXPECT_TRUE(ChecksumHolds(image, 101, 255));
    AddDayPlanEntries(plan, 85);
    EXPECT_EQ(BuildError(project),
              "Суточный план «Будни» не помещается в прошивку: записей 85, допустимо не более 84");
}

TEST(ImageLimits, YearPlanOf63EntriesFitsAndOf64IsRefused) {
    TProject project;
    MakeSmallestProject(project);
    TYearPlan& year = project.Plans().YearPlan();
    while (year.Count() < 63) year.AddEntryAfter(year.Count() - 1);
    const QByteArray image = Build(project);
    EXPECT_EQ(U8At(image, U16At(image, 7)), 255);
    year.AddEntryAfter(62);
    EXPECT_EQ(BuildError(project),
              "Годовой план не помещается в прошивку: записей 64, допустимо не более 63");
}

// 240 work phases of 234 cycles: each phase record is 255 bytes long.
TEST(ImageLimits, ImageBeyond65535BytesIsRefused) {
    TProject project;
    MakeSmallestProject(project);
    while (project.CycleCount() < 234) project.NewCycle();
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 240) work.Append(false);
    EXPECT_EQ(BuildError(project), "Прошивка не помещается в 65535 байт: её размер 66582 байт");
    while (work.Count() > 230) work.RemovePhase(work.Last());
    const QByteArray image = Build(project);
    EXPECT_EQ(image.size(), 38 + 42 + 230 * 255 + 1 + 22 * 230 + 19 + 2);
    EXPECT_EQ(U16At(image, 5), image.size());
    EXPECT_EQ(ReadRecord(image, 80).Length, 255);
}

}  // namespace
