// What does not fit a flash image is refused with a message, never written wrapped.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "flash/ImageBuilder.h"

#include <gtest/gtest.h>

namespace {

QString BuildError(const TProject& project) {
    try {
        // Returns an empty text when the build succeeds; other exception types are not caught.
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
    // 1 length byte + 84 × 3 entry bytes + 2 checksum bytes = 255, the largest value the length
    // byte holds. 85 entries would need 258.
    AddDayPlanEntries(plan, 84);
    const QByteArray image = Build(project);
    // 101 is the day plan's offset in the smallest image.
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
    // The header holds the year plan's offset at 7.
    EXPECT_EQ(U8At(image, U16At(image, 7)), 255);
    year.AddEntryAfter(62);
    EXPECT_EQ(BuildError(project),
              "Годовой план не помещается в прошивку: записей 64, допустимо не более 63");
}

// 32 work phases of 234 cycles (each phase record 255 bytes long, the most the model holds) and
// day plans of 84 entries (255 bytes each) until the image passes 65535 bytes.
TEST(ImageLimits, ImageBeyond65535BytesIsRefused) {
    TProject project;
    MakeSmallestProject(project);
    while (project.CycleCount() < 234) project.NewCycle();
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(false);
    TPlans& plans = project.Plans();
    while (plans.DayPlanCount() < 230)
        AddDayPlanEntries(*plans.NewDayPlan(project.Cycles().OSCycle()), 84);
    const QString error = BuildError(project);
    EXPECT_TRUE(error.startsWith("Прошивка не помещается в 65535 байт: её размер "))
        << error.toStdString();
    while (!BuildError(project).isEmpty()) plans.DeleteDayPlan(plans.DayPlanCount() - 1);
    const QByteArray image = Build(project);
    EXPECT_GT(image.size(), 65535 - 255);
    // The header's size field at 5 matches the real length of the image.
    EXPECT_EQ(U16At(image, 5), image.size());
    EXPECT_EQ(ReadRecord(image, 80).Length, 255);
}

}  // namespace
