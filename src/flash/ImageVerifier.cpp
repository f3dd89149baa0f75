#include "flash/ImageVerifier.h"

#include "flash/ImageDecoder.h"
#include "flash/ImageFormat.h"
#include "flash/ImageReplay.h"
#include "model/CycleTimeline.h"
#include "model/OleDateTime.h"

#include <array>

using namespace ImageFormat;

namespace {

QString LampText(uint32_t on, uint32_t steady, uint32_t mask) {
    if ((on & mask) == 0) return QStringLiteral("не горит");
    return (steady & mask) == (on & mask) ? QStringLiteral("горит") : QStringLiteral("мигает");
}

QString MaskText(uint32_t on, uint32_t steady) {
    return QStringLiteral("горят 0x%1, постоянно 0x%2")
        .arg(on, 8, 16, QLatin1Char('0'))
        .arg(steady, 8, 16, QLatin1Char('0'));
}

QString YesNo(bool value) {
    return value ? QStringLiteral("да") : QStringLiteral("нет");
}

// The lamps the project lights, as the controller's output bits.
class TExpectedLamps {
public:
    TExpectedLamps(const TProject& project, const TController& controller)
        : project_(project), controller_(controller) {
        const TDirectionList& directions = project.Directions();
        for (const TTrendGroup* direction : directions)
            for (int i = 0; i < direction->SignalCount(); ++i) {
                const TTrend& trend = *direction->Signals(i);
                TSignal signal{&trend, directions.RowOf(&trend), {}, {}};
                for (int state = 0; state < kSignalStateCount; ++state) {
                    signal.On[size_t(state)] =
                        Lamps(*direction, ZMRTypes::LampsOn(trend.Kind(), state));
                    signal.Flashing[size_t(state)] =
                        Lamps(*direction, ZMRTypes::LampsFlashing(trend.Kind(), state));
                }
                signals_.push_back(signal);
            }
    }

    uint32_t SlotMask(const TTrendGroup& direction, int slot) const {
        const TControllerOutput* output = direction.Output(slot);
        if (output == nullptr || &output->Controller() != &controller_) return 0;
        return output->ModelOutput().Mask();
    }

    // A step of a timeline: the rows' states as the timeline gives them, the signals without a
    // row (call devices) as their phase gives them. In a main step a lamp flashes by whether
    // the signal is open, as the image describes main intervals.
    TLampSecond Step(const TTimelineInterval& interval, int tactStep) const {
        uint32_t on = 0, flashing = 0;
        for (const TSignal& signal : signals_) {
            const int state = signal.Row >= 0
                                  ? interval.States[size_t(signal.Row)]
                                  : interval.Phase->SignalStateAt(*signal.Trend, tactStep);
            const int flashingState =
                tactStep >= 0 ? state
                              : (interval.Phase->IsOpen(signal.Trend) ? ssExtraGreen : ssExtraRed);
            on |= signal.On[size_t(state)];
            flashing |= signal.Flashing[size_t(flashingState)];
        }
        return {on, on & ~flashing, 0};
    }

    TLampSecond MainInterval(const TPhase& phase) const {
        TTimelineInterval interval;
        interval.Phase = &phase;
        const TDirectionList& directions = project_.Directions();
        for (int row = 0; row < directions.RowCount(); ++row)
            interval.States.push_back(phase.SignalStateAt(*directions.SignalByRow(row), -1));
        return Step(interval, -1);
    }

    TLampSecond FlashingYellow() const {
        uint32_t on = 0;
        for (const TSignal& signal : signals_) on |= signal.On[ssYellowFlashingMode];
        return {on, 0, 0};
    }

    // The seconds of the timeline's steps from `first` up to `last` (not included).
    std::vector<TLampSecond> Seconds(const TCycleTimeline& timeline, size_t first,
                                     size_t last) const {
        std::vector<TLampSecond> seconds;
        const auto& intervals = timeline.Intervals();
        int tactStep = -1;
        for (size_t i = 0; i < last && i < intervals.size(); ++i) {
            tactStep = intervals[i].IsTact ? tactStep + 1 : -1;
            if (i < first) continue;
            seconds.insert(seconds.end(), size_t(intervals[i].Length), Step(intervals[i], tactStep));
        }
        return seconds;
    }

private:
    // A signal with the outputs its lamps light and flash in each state.
    struct TSignal {
        const TTrend* Trend;
        int Row;  // -1 for a signal without a row
        std::array<uint32_t, kSignalStateCount> On;
        std::array<uint32_t, kSignalStateCount> Flashing;
    };

    uint32_t Lamps(const TTrendGroup& direction, TLampSet lamps) const {
        uint32_t mask = 0;
        for (int slot = 0; slot < kLampSlotCount; ++slot)
            if (ZMRTypes::SlotInSet(lamps, slot)) mask |= SlotMask(direction, slot);
        return mask;
    }

    const TProject& project_;
    const TController& controller_;
    std::vector<TSignal> signals_;
};

// The index of the main step of the list's phase at `position` in the timeline.
size_t MainStep(const TCycleTimeline& timeline, int position) {
    const auto& intervals = timeline.Intervals();
    for (size_t i = 0; i < intervals.size(); ++i)
        if (!intervals[i].IsTact && position-- == 0) return i;
    return intervals.size();
}

class TVerifier {
public:
    TVerifier(const TProject& project, const TController& controller, const TDecodedImage& image,
              uint8_t ybTime)
        : project_(project),
          controller_(controller),
          image_(image),
          ybTime_(ybTime),
          expected_(project, controller),
          options_(project.ImageOptions()) {
        if (project.Phases().CallList(1).Count() < 3) options_ &= ~ioQuickCall;
    }

    std::vector<TImageDifference> Run() {
        CompareHeader();
        try {
            const TImageReplay replay(image_);
            CompareCycles(replay);
            CompareStartAndStop(replay);
            for (int device : {1, 2}) CompareCall(replay, device);
        } catch (const EImageReplay& e) {
            Add(QStringLiteral("цепочка тактов"), QStringLiteral("цепочка, которую можно пройти"),
                e.Message());
        }
        ComparePlans();
        ComparePhaseTable();
        return std::move(differences_);
    }

private:
    void Add(const QString& part, const QString& expected, const QString& found, int second = -1,
             int output = -1) {
        differences_.push_back({part, second, output, expected, found});
    }
    void AddIf(const QString& part, int expected, int found) {
        if (expected != found) Add(part, QString::number(expected), QString::number(found));
    }

    // The first second in which the image and the project differ, with every output that
    // differs in it, or the difference of their lengths.
    void CompareSeconds(const QString& part, const std::vector<TLampSecond>& expected,
                        const std::vector<TLampSecond>& found) {
        const size_t common = std::min(expected.size(), found.size());
        for (size_t second = 0; second < common; ++second) {
            if (expected[second].SameLamps(found[second])) continue;
            CompareOutputs(part, int(second), expected[second], found[second]);
            return;
        }
        if (expected.size() != found.size())
            Add(part, QStringLiteral("%1 с").arg(expected.size()),
                QStringLiteral("%1 с").arg(found.size()), int(common));
    }

    void CompareOutputs(const QString& part, int second, const TLampSecond& e,
                        const TLampSecond& f) {
        const size_t before = differences_.size();
        for (int o = 0; o < controller_.OutputCount(); ++o) {
            const uint32_t mask = controller_.Outputs(o)->ModelOutput().Mask();
            const QString expected = LampText(e.On, e.Steady, mask);
            const QString found = LampText(f.On, f.Steady, mask);
            if (expected != found) Add(part, expected, found, second, o + 1);
        }
        // Bits that no output of the controller owns.
        if (differences_.size() == before)
            Add(part, MaskText(e.On, e.Steady), MaskText(f.On, f.Steady), second);
    }

    QString CycleName(int cycle) const {
        if (cycle < 0) return QStringLiteral("Tmin");
        return QStringLiteral("цикл %1 «%2»").arg(cycle + 1).arg(project_.Cycles().Cycles(cycle)->Name());
    }

    void CompareCycles(const TImageReplay& replay) {
        const TPhaseList& work = project_.Phases().WorkList();
        for (int cycle = -1; cycle < project_.CycleCount(); ++cycle) {
            const TCycleTimeline timeline(work, cycle);
            CompareSeconds(CycleName(cycle),
                           expected_.Seconds(timeline, 0, timeline.Intervals().size()),
                           replay.WorkCycle(cycle));
        }
    }

    // The special list runs: closing copy, all-red phase, opening copy.
    void CompareStartAndStop(const TImageReplay& replay) {
        const TCycleTimeline special(project_.Phases().SpecialList(), -1);
        const size_t allRed = MainStep(special, 1);
        std::vector<TLampSecond> start(ybTime_, expected_.FlashingYellow());
        const size_t startEnd = (options_ & ioQuickStart) != 0 ? allRed + 1 : MainStep(special, 2);
        const std::vector<TLampSecond> opening = expected_.Seconds(special, allRed, startEnd);
        start.insert(start.end(), opening.begin(), opening.end());
        CompareSeconds(QStringLiteral("запуск"), start, replay.StartUp());
        CompareSeconds(QStringLiteral("переход в желтое мигание"),
                       expected_.Seconds(special, MainStep(special, 0) + 1, allRed + 1),
                       replay.ShutDown());
    }

    // A call list runs from the last work phase's copy through the call phases into the first
    // work phase's copy; a quick call leaves out the tact into the first call phase.
    void CompareCall(const TImageReplay& replay, int device) {
        const TPhaseList& calls = project_.Phases().CallList(device);
        const QString part = QStringLiteral("ТВП%1").arg(device);
        std::vector<TLampSecond> expected;
        if (calls.Count() > 2) {
            const TCycleTimeline timeline(calls, -1);
            const size_t first =
                (options_ & ioQuickCall) != 0 ? MainStep(timeline, 1) : MainStep(timeline, 0) + 1;
            expected = expected_.Seconds(timeline, first, MainStep(timeline, calls.Count() - 1));
        }
        CompareSeconds(part, expected, replay.CallRun(device));
    }

    void CompareHeader() {
        const TImageHeader& h = image_.Header;
        const QString part = QStringLiteral("заголовок: %1");
        AddIf(part.arg(QStringLiteral("номер контроллера")), project_.Controllers().IndexOf(&controller_),
              h.ControllerIndex);
        AddIf(part.arg(QStringLiteral("число контроллеров")), project_.Controllers().Count() & 0xFF,
              h.ControllerCount);
        AddIf(part.arg(QStringLiteral("версия модели")), controller_.Model().Revision(), h.Revision);
        AddIf(part.arg(QStringLiteral("SystemID")), project_.SystemID(), h.SystemID);
        AddIf(part.arg(QStringLiteral("число фаз")), project_.Phases().TotalPhaseCount(),
              h.PhaseCount());
        AddIf(part.arg(QStringLiteral("параметры контроллера")),
              controller_.Options() | ((options_ & ioUseRedBlink) != 0 ? kRedBlinkOption : 0),
              h.ControllerOptions);
        if (((options_ & ioCalcTProm) != 0) != h.CalcTProm())
            Add(part.arg(QStringLiteral("«Выч. промтакты»")), YesNo(!h.CalcTProm()),
                YesNo(h.CalcTProm()));
        AddIf(part.arg(QStringLiteral("число циклов")), project_.CycleCount(), image_.CycleCount);
        AddIf(part.arg(QStringLiteral("контроль зеленых")), int(Monitoring(lsGreen, true)),
              int(h.GreenMonitoring));
        AddIf(part.arg(QStringLiteral("контроль красных")), int(Monitoring(lsRed, false)),
              int(h.RedMonitoring));
        for (int device : {1, 2})
            AddIf(part.arg(QStringLiteral("выход ТВП%1").arg(device)), CallOutput(device),
                  h.CallOutput[size_t(device - 1)]);
    }

    uint32_t Monitoring(int slot, bool green) const {
        uint32_t mask = 0;
        for (const TTrendGroup* direction : project_.Directions())
            for (int i = 0; i < direction->SignalCount(); ++i) {
                const TTrend& signal = *direction->Signals(i);
                if (green ? signal.GreenMonitoring() : signal.RedMonitoring())
                    mask |= expected_.SlotMask(*direction, slot);
            }
        return mask;
    }

    int CallOutput(int device) const {
        const TPhaseList& calls = project_.Phases().CallList(device);
        const TCall* call = calls.CallDevice();
        if (calls.Count() < 3 || call == nullptr) return 0;
        const TControllerOutput* output = call->Output(lsYellow);
        if (output == nullptr || &output->Controller() != &controller_) return 0;
        return output->ModelOutput().Index() + 1;
    }

    int CycleCode(const TCycle* cycle) const {
        const TCycles& cycles = project_.Cycles();
        if (cycle == &cycles.JMCycle()) return kJMCycleCode;
        if (cycle == &cycles.OSCycle()) return kOSCycleCode;
        return cycles.IndexOf(cycle) + 1;
    }

    static QString DayEntryText(bool enabled, int hour, int minute, int cycle) {
        const QString time = enabled ? QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0'))
                                           .arg(minute, 2, 10, QLatin1Char('0'))
                                     : QStringLiteral("выкл. **:%1").arg(minute, 2, 10, QLatin1Char('0'));
        return QStringLiteral("%1, цикл %2").arg(time).arg(cycle);
    }

    void ComparePlans() {
        const TPlans& plans = project_.Plans();
        AddIf(QStringLiteral("число суточных планов"), plans.DayPlanCount(), int(image_.DayPlans.size()));
        AddIf(QStringLiteral("число недельных планов"), plans.WeekPlanCount(), int(image_.WeekPlans.size()));
        for (int p = 0; p < plans.DayPlanCount() && p < int(image_.DayPlans.size()); ++p) {
            const TDayPlan& plan = *plans.DayPlans(p);
            const auto& found = image_.DayPlans[size_t(p)].Entries;
            const QString part = QStringLiteral("суточный план %1").arg(p + 1);
            AddIf(part + QStringLiteral(": число записей"), plan.Count(), int(found.size()));
            for (int e = 0; e < plan.Count() && e < int(found.size()); ++e) {
                const TDayPlanItem& entry = *plan.Entries(e);
                const int minute = OleDateTime::MinuteOfDay(entry.Time());
                const TDecodedDayEntry& f = found[size_t(e)];
                const QString expected = DayEntryText(entry.Enabled(), minute / 60, minute % 60,
                                                      CycleCode(entry.Cycle()));
                const QString text = DayEntryText(f.Enabled, f.Hour, f.Minute, f.Cycle);
                if (expected != text)
                    Add(part + QStringLiteral(", запись %1").arg(e + 1), expected, text);
            }
        }
        for (int p = 0; p < plans.WeekPlanCount() && p < int(image_.WeekPlans.size()); ++p) {
            const TWeekPlan& plan = *plans.WeekPlans(p);
            const auto& found = image_.WeekPlans[size_t(p)].Entries;
            const QString part = QStringLiteral("недельный план %1").arg(p + 1);
            AddIf(part + QStringLiteral(": число записей"), plan.Count(), int(found.size()));
            for (int e = 0; e < plan.Count() && e < int(found.size()); ++e) {
                const TWeekPlanItem& entry = *plan.Entries(e);
                const QString expected = QStringLiteral("день %1, суточный план %2")
                                             .arg(entry.Day())
                                             .arg(plans.IndexOfDayPlan(entry.DayPlan()) + 1);
                const QString text = QStringLiteral("день %1, суточный план %2")
                                         .arg(found[size_t(e)].Day)
                                         .arg(found[size_t(e)].DayPlan + 1);
                if (expected != text) Add(part + QStringLiteral(", запись %1").arg(e + 1), expected, text);
            }
        }
        const TYearPlan& year = plans.YearPlan();
        const auto& found = image_.YearPlan.Entries;
        AddIf(QStringLiteral("годовой план: число записей"), year.Count(), int(found.size()));
        for (int e = 0; e < year.Count() && e < int(found.size()); ++e) {
            const TYearPlanItem& entry = *year.Entries(e);
            const QDate date = OleDateTime::ToDate(entry.Date());
            const auto text = [](int day, int month, int week) {
                return QStringLiteral("%1.%2, недельный план %3")
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(month, 2, 10, QLatin1Char('0'))
                    .arg(week);
            };
            const QString expected =
                text(date.day(), date.month(), plans.IndexOfWeekPlan(entry.WeekPlan()) + 1);
            const QString got = text(found[size_t(e)].Day, found[size_t(e)].Month, found[size_t(e)].WeekPlan + 1);
            if (expected != got) Add(QStringLiteral("годовой план, запись %1").arg(e + 1), expected, got);
        }
    }

    // The phases by number, for controllers that compute their tacts themselves.
    void ComparePhaseTable() {
        if (!image_.Header.CalcTProm()) return;
        size_t entry = 0;
        for (int number = 1; number <= TPhaseStg::kMaxNumber; ++number) {
            const TPhase* phase = project_.Phases().FindByNumber(number);
            if (phase == nullptr) continue;
            const QString part = QStringLiteral("таблица фаз: фаза %1").arg(number);
            if (entry >= image_.PhaseTable.size()) {
                Add(part, QStringLiteral("есть"), QStringLiteral("нет"));
                return;
            }
            const TDecodedPhaseEntry& found = image_.PhaseTable[entry++];
            const TLampSecond lamps = expected_.MainInterval(*phase);
            AddIf(part + QStringLiteral(", номер"), number, found.Code & 0x3F);
            AddIf(part + QStringLiteral(", Tmin"), phase->Tmin(), found.Tmin);
            if (!lamps.SameLamps({found.On, found.Steady, 0}))
                Add(part, MaskText(lamps.On, lamps.Steady), MaskText(found.On, found.Steady));
        }
    }

    const TProject& project_;
    const TController& controller_;
    const TDecodedImage& image_;
    uint8_t ybTime_;
    TExpectedLamps expected_;
    uint8_t options_;
    std::vector<TImageDifference> differences_;
};

}  // namespace

QString TImageDifference::Text() const {
    QString where = Part;
    if (Second >= 0) where += QStringLiteral(", секунда %1").arg(Second);
    if (Output >= 0) where += QStringLiteral(", выход %1").arg(Output);
    return QStringLiteral("%1: ожидалось «%2», найдено «%3»").arg(where, Expected, Found);
}

TImageVerification VerifyImage(const TProject& project, QByteArrayView bytes, uint8_t ybTime,
                               int controller) {
    TImageVerification result;
    TDecodedImage image = DecodeImage(bytes, project.Plans().DayPlanCount());
    // Plans that do not split as the project's are told apart by their entries instead.
    if (!image.Complete) {
        TDecodedImage alone = DecodeImage(bytes);
        if (alone.Complete) image = std::move(alone);
    }
    result.Damages = image.Damages;
    if (image.Records.empty()) return result;
    result.Controller = controller >= 0 ? controller : image.Header.ControllerIndex;
    if (result.Controller >= project.Controllers().Count()) {
        result.Differences.push_back({QStringLiteral("заголовок: номер контроллера"), -1, -1,
                                      QStringLiteral("до %1").arg(project.Controllers().Count() - 1),
                                      QString::number(result.Controller)});
        return result;
    }
    if (!image.Complete) return result;
    result.Differences =
        TVerifier(project, *project.Controllers()[result.Controller], image, ybTime).Run();
    return result;
}
