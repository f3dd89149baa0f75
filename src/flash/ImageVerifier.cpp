/*
 * Checks a decoded controller image against the project and collects each place where they
 * disagree as a TImageDifference. VerifyImage decodes the bytes, picks the controller and hands
 * the image to TVerifier. TVerifier's Run first compares the header, then replays the image with
 * TImageReplay and compares its seconds with seconds built from the project's own timelines, and
 * then compares the plans and the phase and output tables. TExpectedLamps turns project signal
 * states into the chosen controller's output bits in the same form the replay reports them: the
 * lit bits plus their steady subset. Differences accumulate in the order the comparisons run, and
 * a failed replay replaces only the timed comparisons.
 */
#include "flash/ImageVerifier.h"

#include "flash/ImageDecoder.h"
#include "flash/ImageFormat.h"
#include "flash/ImageReplay.h"
#include "flash/OutputTable.h"
#include "model/CycleTimeline.h"
#include "model/OleDateTime.h"

#include <algorithm>
#include <array>
#include <bit>

using namespace ImageFormat;

namespace {

// A lamp counts as steady only when every lit bit under the mask is steady, and bits outside the
// mask are ignored. For example, mask 0x3 with on 0x3 and steady 0x1 gives «мигает».
QString LampText(uint32_t on, uint32_t steady, uint32_t mask) {
    if ((on & mask) == 0) return QStringLiteral("не горит");
    return (steady & mask) == (on & mask) ? QStringLiteral("горит") : QStringLiteral("мигает");
}

// Both masks are written as eight hex digits, for differences that no single output accounts for.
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
    // Each signal gets a row index in direction order, and this order has to match the order of
    // the timelines' States vectors. A hidden signal gets -1 and takes its state from the phase
    // instead. For each signal and each state, Lamps turns the lit and flashing lamp sets into
    // this controller's output bits.
    TExpectedLamps(const TProject& project, const TController& controller)
        : project_(project), controller_(controller) {
        int row = 0;  // a direction's visible signals come first, one row each
        for (const TTrendGroup* direction : project.Directions())
            for (int i = 0; i < direction->SignalCount(); ++i) {
                const TTrend& trend = *direction->Signals(i);
                TSignal signal{&trend, trend.IsVisible() ? row++ : -1, {}, {}};
                for (int state = 0; state < kSignalStateCount; ++state) {
                    signal.On[size_t(state)] =
                        Lamps(*direction, ZMRTypes::LampsOn(trend.Kind(), state));
                    signal.Flashing[size_t(state)] =
                        Lamps(*direction, ZMRTypes::LampsFlashing(trend.Kind(), state));
                }
                signals_.push_back(signal);
            }
        rowCount_ = row;
    }

    // Only outputs bound to this controller count. A slot with no output, or with another
    // controller's output, adds no bit, so the expected masks hold only bits this controller's
    // image can show.
    uint32_t SlotMask(const TTrendGroup& direction, int slot) const {
        const TControllerOutput* output = direction.Output(slot);
        if (output == nullptr || &output->Controller() != &controller_) return 0;
        return output->ModelOutput().Mask();
    }

    // A step of a timeline: the rows' states as the timeline gives them, the signals without a
    // row (call devices) as their phase gives them. In a main step a lamp flashes by whether
    // the signal is open, as the image describes main intervals.
    TLampSecond Step(const TTimelineInterval& interval, int tactStep) const {
        // A tactStep of -1 marks a main step; otherwise it is the index of the tact since the last
        // main step.
        uint32_t on = 0, flashing = 0;
        for (const TSignal& signal : signals_) {
            const int state = signal.Row >= 0
                                  ? interval.States[size_t(signal.Row)]
                                  : interval.Phase->SignalStateAt(*signal.Trend, tactStep);
            // In a tact, the state's own flashing lamps count. In a main step, the flashing lamps
            // of ssExtraGreen or ssExtraRed are used instead, so a lamp flashes there only by
            // whether its signal is open.
            const int flashingState =
                tactStep >= 0 ? state
                              : (interval.Phase->IsOpen(signal.Trend) ? ssExtraGreen : ssExtraRed);
            on |= signal.On[size_t(state)];
            flashing |= signal.Flashing[size_t(flashingState)];
        }
        // Steady is what is lit and not flashing, the same split TLampSecond carries from the
        // replay. Record stays 0 because the project has no record offsets.
        return {on, on & ~flashing, 0};
    }

    // Builds a one-off main step of the phase, with each row taking its state outside any tact,
    // and lights it like a timeline step. ComparePhaseTable checks the image's phase entries
    // against this.
    TLampSecond MainInterval(const TPhase& phase) const {
        TTimelineInterval interval;
        interval.Phase = &phase;
        interval.States.resize(size_t(rowCount_));
        for (const TSignal& signal : signals_)
            if (signal.Row >= 0)
                interval.States[size_t(signal.Row)] = phase.SignalStateAt(*signal.Trend, -1);
        return Step(interval, -1);
    }

    // Takes every signal's ssYellowFlashingMode lamps as entirely flashing, so Steady is 0.
    TLampSecond FlashingYellow() const {
        uint32_t on = 0;
        for (const TSignal& signal : signals_) on |= signal.On[ssYellowFlashingMode];
        return {on, 0, 0};
    }

    // The lamps of each step of the timeline.
    std::vector<TLampSecond> StepLamps(const TCycleTimeline& timeline) const {
        std::vector<TLampSecond> lamps;
        lamps.reserve(timeline.Intervals().size());
        // Counts the tact steps since the last main step. For example, main, tact, tact, main
        // gives -1, 0, 1, -1, and this index is what Step passes to SignalStateAt for the hidden
        // signals.
        int tactStep = -1;
        for (const TTimelineInterval& interval : timeline.Intervals()) {
            tactStep = interval.IsTact ? tactStep + 1 : -1;
            lamps.push_back(Step(interval, tactStep));
        }
        return lamps;
    }

    // The seconds of the timeline's steps from `first` up to `last` (not included).
    std::vector<TLampSecond> Seconds(const TCycleTimeline& timeline, size_t first,
                                     size_t last) const {
        // The lamps come from the whole timeline, so a range that starts in the middle of a tact
        // run still gets the right tact indexes.
        const std::vector<TLampSecond> lamps = StepLamps(timeline);
        const auto& intervals = timeline.Intervals();
        std::vector<TLampSecond> seconds;
        // Each step is repeated for its Length: a step of length 3 adds three equal seconds. If
        // `last` lies past the end, the loop stops at the last step.
        for (size_t i = first; i < last && i < intervals.size(); ++i)
            seconds.insert(seconds.end(), size_t(intervals[i].Length), lamps[i]);
        return seconds;
    }

    // The seconds of a whole run through the timeline's list in a work cycle, each step
    // showing the lamps StepLamps gave for it.
    static std::vector<TLampSecond> CycleSeconds(const TCycleTimeline& timeline,
                                                 const std::vector<TLampSecond>& lamps, int cycle) {
        // Unlike Seconds, the lengths come from LengthInCycle, so one set of step lamps serves
        // every cycle, including -1 for Tmin.
        const auto& intervals = timeline.Intervals();
        std::vector<TLampSecond> seconds;
        for (size_t i = 0; i < intervals.size(); ++i)
            seconds.insert(seconds.end(),
                           size_t(TCycleTimeline::LengthInCycle(intervals[i], cycle)), lamps[i]);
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

    // ORs the SlotMask of every slot in the set, so slots bound to other controllers add nothing.
    uint32_t Lamps(const TTrendGroup& direction, TLampSet lamps) const {
        uint32_t mask = 0;
        for (int slot = 0; slot < kLampSlotCount; ++slot)
            if (ZMRTypes::SlotInSet(lamps, slot)) mask |= SlotMask(direction, slot);
        return mask;
    }

    const TProject& project_;
    const TController& controller_;
    std::vector<TSignal> signals_;
    int rowCount_ = 0;
};

// The index of the main step of the list's phase at `position` in the timeline.
size_t MainStep(const TCycleTimeline& timeline, int position) {
    // Counts main steps only; `position--` compares before it decrements. For example, main, tact,
    // tact, main with position 1 returns 3. A position past the last main step returns
    // intervals.size(), which Seconds treats as the end.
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
        // A quick call leaves out the tact into the first call phase, so it needs call phases
        // between the two work copies. When call list 1 has fewer than three phases, the option is
        // dropped for both devices, because options_ is shared.
        if (project.Phases().CallList(1).Count() < 3) options_ &= ~ioQuickCall;
    }

    std::vector<TImageDifference> Run() {
        CompareHeader();
        // TImageReplay's constructor throws when the image has no work loop. The catch turns that
        // into one difference and skips every timed comparison, while the plans and tables below
        // still run because they do not use the chain.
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
        CompareOutputTable();
        return std::move(differences_);
    }

private:
    // Second and output stay -1 when the part does not run in time or is not tied to one output,
    // and Text then leaves them out.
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
        // Only the first differing second is reported, with every output that differs in it. A
        // length difference is reported only when all common seconds agree, at the second where
        // the shorter run ends: 10 expected seconds against 12 found gives second 10.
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
        // Two seconds can differ while no output's text changes. This happens in bits that no
        // output owns, or within one output's mask in a way the three words hide: mask 0x3 with on
        // 0x1 against on 0x2 reads «горит» both times. In that case the raw masks are reported
        // below.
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
        // Cycle -1 is the Tmin run. The other cycles are shown 1-based with their name.
        if (cycle < 0) return QStringLiteral("Tmin");
        return QStringLiteral("цикл %1 «%2»").arg(cycle + 1).arg(project_.Cycles().Cycles(cycle)->Name());
    }

    // One timeline serves every cycle: a step shows the same lamps in each, only the main
    // steps' lengths differ.
    void CompareCycles(const TImageReplay& replay) {
        // The loop starts at -1, so Tmin is checked first, and each cycle number is passed both to
        // CycleSeconds and to WorkCycle.
        const TCycleTimeline timeline(project_.Phases().WorkList(), -1);
        const std::vector<TLampSecond> lamps = expected_.StepLamps(timeline);
        for (int cycle = -1; cycle < project_.CycleCount(); ++cycle)
            CompareSeconds(CycleName(cycle), TExpectedLamps::CycleSeconds(timeline, lamps, cycle),
                           replay.WorkCycle(cycle));
    }

    // The special list runs: closing copy, all-red phase, opening copy.
    void CompareStartAndStop(const TImageReplay& replay) {
        const TCycleTimeline special(project_.Phases().SpecialList(), -1);
        // Main steps 0, 1 and 2 of the special list are taken as the closing copy, the all-red
        // phase and the opening copy.
        const size_t allRed = MainStep(special, 1);
        // Start-up begins with ybTime_ seconds of flashing yellow and then the all-red step.
        // Without quick start, the tacts after the all-red step follow, up to but not including
        // the opening copy's main step. With quick start, only the all-red step follows.
        std::vector<TLampSecond> start(ybTime_, expected_.FlashingYellow());
        const size_t startEnd = (options_ & ioQuickStart) != 0 ? allRed + 1 : MainStep(special, 2);
        const std::vector<TLampSecond> opening = expected_.Seconds(special, allRed, startEnd);
        start.insert(start.end(), opening.begin(), opening.end());
        CompareSeconds(QStringLiteral("запуск"), start, replay.StartUp());
        // Shutdown covers the tacts after the closing copy's main step, through the all-red step
        // inclusive.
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
        // A list of two or fewer phases has no call phases, so the expected run stays empty, which
        // matches CallRun when the last work phase has no call successor.
        if (calls.Count() > 2) {
            const TCycleTimeline timeline(calls, -1);
            // Normally the run starts right after the last work copy's main step. With quick call,
            // it starts at the first call phase's main step. It ends before the list's last main
            // step, which is the first work phase's copy.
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
        // Only the low byte of the count is compared, so 256 controllers would compare as 0.
        AddIf(part.arg(QStringLiteral("число контроллеров")), project_.Controllers().Count() & 0xFF,
              h.ControllerCount);
        AddIf(part.arg(QStringLiteral("версия модели")), controller_.Model().Revision(), h.Revision);
        AddIf(part.arg(QStringLiteral("SystemID")), project_.SystemID(), h.SystemID);
        AddIf(part.arg(QStringLiteral("число фаз")), project_.Phases().TotalPhaseCount(),
              h.PhaseCount());
        // The expected options are the controller's own, plus kRedBlinkOption when the project
        // uses red blinking.
        AddIf(part.arg(QStringLiteral("параметры контроллера")),
              controller_.Options() | ((options_ & ioUseRedBlink) != 0 ? kRedBlinkOption : 0),
              h.ControllerOptions);
        // The flag is compared as a bool. Since the two sides differ here, the expected text is
        // simply the opposite of what the header holds.
        if (((options_ & ioCalcTProm) != 0) != h.CalcTProm())
            Add(part.arg(QStringLiteral("«Выч. промтакты»")), YesNo(!h.CalcTProm()),
                YesNo(h.CalcTProm()));
        AddIf(part.arg(QStringLiteral("число циклов")), project_.CycleCount(), image_.CycleCount);
        // Green monitoring is checked on the green slot and red monitoring on the red slot. Each
        // is the OR of the output bits of every monitored signal on this controller.
        AddIf(part.arg(QStringLiteral("контроль зеленых")), int(Monitoring(lsGreen, true)),
              int(h.GreenMonitoring));
        AddIf(part.arg(QStringLiteral("контроль красных")), int(Monitoring(lsRed, false)),
              int(h.RedMonitoring));
        for (int device : {1, 2})
            AddIf(part.arg(QStringLiteral("выход ТВП%1").arg(device)), CallOutput(device),
                  h.CallOutput[size_t(device - 1)]);
    }

    // OR is idempotent, so several monitored signals in one direction add their direction's mask
    // only once in effect.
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

    // Returns 0 when there is no call output: the list has no call phases, there is no call
    // device, or the device's yellow output is on another controller. Otherwise it returns the
    // 1-based index of that output.
    int CallOutput(int device) const {
        const TPhaseList& calls = project_.Phases().CallList(device);
        const TCall* call = calls.CallDevice();
        if (calls.Count() < 3 || call == nullptr) return 0;
        const TControllerOutput* output = call->Output(lsYellow);
        if (output == nullptr || &output->Controller() != &controller_) return 0;
        return output->ModelOutput().Index() + 1;
    }

    // The JM and OS cycles have fixed codes. Every other cycle is coded by its 1-based position in
    // the cycle list.
    int CycleCode(const TCycle* cycle) const {
        const TCycles& cycles = project_.Cycles();
        if (cycle == &cycles.JMCycle()) return kJMCycleCode;
        if (cycle == &cycles.OSCycle()) return kOSCycleCode;
        return cycles.IndexOf(cycle) + 1;
    }

    // A plan entry as the project and the image give it: compared as values, written out only
    // where they differ. A disabled day entry keeps no hour.
    struct TDayEntry {
        bool Enabled;
        int Hour;
        int Minute;
        int Cycle;

        // A disabled entry's hour is left out of the equality, so two disabled entries with the
        // same minute and cycle match whatever their hours.
        bool operator==(const TDayEntry& o) const {
            return Enabled == o.Enabled && Minute == o.Minute && Cycle == o.Cycle &&
                   (!Enabled || Hour == o.Hour);
        }
        QString Text() const {
            // A disabled entry shows ** in place of the hour, because the hour is not compared.
            const QString time =
                Enabled ? QStringLiteral("%1:%2")
                              .arg(Hour, 2, 10, QLatin1Char('0'))
                              .arg(Minute, 2, 10, QLatin1Char('0'))
                        : QStringLiteral("выкл. **:%1").arg(Minute, 2, 10, QLatin1Char('0'));
            return QStringLiteral("%1, цикл %2").arg(time).arg(Cycle);
        }
    };
    struct TWeekEntry {
        int Day;
        int DayPlan;  // from 1

        // The defaulted equality compares every field.
        bool operator==(const TWeekEntry&) const = default;
        QString Text() const {
            return QStringLiteral("день %1, суточный план %2").arg(Day).arg(DayPlan);
        }
    };
    struct TYearEntry {
        int Day;
        int Month;
        int WeekPlan;  // from 1

        bool operator==(const TYearEntry&) const = default;
        QString Text() const {
            return QStringLiteral("%1.%2, недельный план %3")
                .arg(Day, 2, 10, QLatin1Char('0'))
                .arg(Month, 2, 10, QLatin1Char('0'))
                .arg(WeekPlan);
        }
    };

    // Each entry kind's operator== decides which fields count. Only entries that differ are
    // reported, numbered from 1.
    template <class Entry>
    void AddIfDiffers(const QString& part, int entry, const Entry& expected, const Entry& found) {
        if (!(expected == found))
            Add(QStringLiteral("%1, запись %2").arg(part).arg(entry + 1), expected.Text(),
                found.Text());
    }

    void ComparePlans() {
        const TPlans& plans = project_.Plans();
        // A difference in plan counts is reported once, and the loops below then compare only the
        // plans both sides have. The entries are handled the same way.
        AddIf(QStringLiteral("число суточных планов"), plans.DayPlanCount(), int(image_.DayPlans.size()));
        AddIf(QStringLiteral("число недельных планов"), plans.WeekPlanCount(), int(image_.WeekPlans.size()));
        for (int p = 0; p < plans.DayPlanCount() && p < int(image_.DayPlans.size()); ++p) {
            const TDayPlan& plan = *plans.DayPlans(p);
            const auto& found = image_.DayPlans[size_t(p)].Entries;
            const QString part = QStringLiteral("суточный план %1").arg(p + 1);
            AddIf(part + QStringLiteral(": число записей"), plan.Count(), int(found.size()));
            for (int e = 0; e < plan.Count() && e < int(found.size()); ++e) {
                const TDayPlanItem& entry = *plan.Entries(e);
                // The minute of the day is split into hour and minute: 450 gives 7:30.
                const int minute = OleDateTime::MinuteOfDay(entry.Time());
                const TDecodedDayEntry& f = found[size_t(e)];
                AddIfDiffers(
                    part, e,
                    TDayEntry{entry.Enabled(), minute / 60, minute % 60, CycleCode(entry.Cycle())},
                    TDayEntry{f.Enabled, f.Hour, f.Minute, f.Cycle});
            }
        }
        for (int p = 0; p < plans.WeekPlanCount() && p < int(image_.WeekPlans.size()); ++p) {
            const TWeekPlan& plan = *plans.WeekPlans(p);
            const auto& found = image_.WeekPlans[size_t(p)].Entries;
            const QString part = QStringLiteral("недельный план %1").arg(p + 1);
            AddIf(part + QStringLiteral(": число записей"), plan.Count(), int(found.size()));
            for (int e = 0; e < plan.Count() && e < int(found.size()); ++e) {
                const TWeekPlanItem& entry = *plan.Entries(e);
                const TDecodedWeekEntry& f = found[size_t(e)];
                // The image's plan references are 0-based, so both sides are shown from 1.
                AddIfDiffers(part, e,
                             TWeekEntry{entry.Day(), plans.IndexOfDayPlan(entry.DayPlan()) + 1},
                             TWeekEntry{f.Day, f.DayPlan + 1});
            }
        }
        const TYearPlan& year = plans.YearPlan();
        const auto& found = image_.YearPlan.Entries;
        AddIf(QStringLiteral("годовой план: число записей"), year.Count(), int(found.size()));
        for (int e = 0; e < year.Count() && e < int(found.size()); ++e) {
            const TYearPlanItem& entry = *year.Entries(e);
            // Only the day and month are compared; the year of the date plays no part.
            const QDate date = OleDateTime::ToDate(entry.Date());
            const TDecodedYearEntry& f = found[size_t(e)];
            AddIfDiffers(
                QStringLiteral("годовой план"), e,
                TYearEntry{date.day(), date.month(), plans.IndexOfWeekPlan(entry.WeekPlan()) + 1},
                TYearEntry{f.Day, f.Month, f.WeekPlan + 1});
        }
    }

    // The phases by number, for controllers that compute their tacts themselves.
    void ComparePhaseTable() {
        // The table is checked only when the header says the controller computes its tacts itself.
        if (!image_.Header.CalcTProm()) return;
        size_t entry = 0;
        // Walks the phase numbers upward, skipping unused numbers, and takes the image's entries
        // in the same order, so the n-th existing phase is compared with the n-th entry. If the
        // entries run out, the first phase without one is reported and the walk stops.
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
            // The low six bits of Code are compared with the number: Code 0x45 compares as 5.
            AddIf(part + QStringLiteral(", номер"), number, found.Code & 0x3F);
            AddIf(part + QStringLiteral(", Tmin"), phase->Tmin(), found.Tmin);
            // The main interval is compared as whole masks, not output by output.
            if (!lamps.SameLamps({found.On, found.Steady, 0}))
                Add(part, MaskText(lamps.On, lamps.Steady), MaskText(found.On, found.Steady));
        }
    }

    // The transition times by output bit, for the same controllers.
    void CompareOutputTable() {
        if (!image_.Header.CalcTProm()) return;
        // Both tables are indexed by output bit, and only the bits present in both are compared.
        // Each timing and the linked bit are reported separately, tied to the output whose lowest
        // bit this is.
        const std::vector<TDecodedOutputEntry> expected = OutputEntries(controller_);
        for (size_t bit = 0; bit < expected.size() && bit < image_.OutputTable.size(); ++bit) {
            const TDecodedOutputEntry& e = expected[bit];
            const TDecodedOutputEntry& f = image_.OutputTable[bit];
            const QString part = QStringLiteral("таблица выходов: бит %1").arg(bit);
            const int output = OutputOfBit(int(bit));
            // The timings are walked over the expected entry's size.
            for (size_t t = 0; t < e.Timing.size(); ++t)
                if (e.Timing[t] != f.Timing[t])
                    Add(part + QStringLiteral(", время %1").arg(t + 1),
                        QString::number(e.Timing[t]), QString::number(f.Timing[t]), -1, output);
            if (e.LinkedBit != f.LinkedBit)
                Add(part + QStringLiteral(", связанный бит"), BitText(e.LinkedBit),
                    BitText(f.LinkedBit), -1, output);
        }
    }

    // kNoLinkedBit is shown as «нет».
    static QString BitText(int bit) {
        return bit == kNoLinkedBit ? QStringLiteral("нет") : QString::number(bit);
    }

    // The 1-based output whose lowest bit it is, or -1.
    int OutputOfBit(int bit) const {
        for (int o = 0; o < controller_.OutputCount(); ++o) {
            const uint32_t mask = controller_.Outputs(o)->ModelOutput().Mask();
            // countr_zero gives the lowest set bit, so mask 0x30 belongs to bit 4. The mask != 0
            // test skips outputs without bits, whose countr_zero would be 32.
            if (mask != 0 && std::countr_zero(mask) == bit) return o + 1;
        }
        return -1;
    }

    const TProject& project_;
    const TController& controller_;
    const TDecodedImage& image_;
    // ybTime_ is the number of flashing-yellow seconds that open the expected start-up.
    uint8_t ybTime_;
    TExpectedLamps expected_;
    // options_ holds the project's image options, less ioQuickCall when call list 1 is too short.
    uint8_t options_;
    std::vector<TImageDifference> differences_;
};

}  // namespace

// Builds, for example, «ТВП1, секунда 3, выход 5: ожидалось «…», найдено «…»», leaving out the
// second and the output when they are -1.
QString TImageDifference::Text() const {
    QString where = Part;
    if (Second >= 0) where += QStringLiteral(", секунда %1").arg(Second);
    if (Output >= 0) where += QStringLiteral(", выход %1").arg(Output);
    return QStringLiteral("%1: ожидалось «%2», найдено «%3»").arg(where, Expected, Found);
}

TImageVerification VerifyImage(const TProject& project, QByteArrayView bytes, uint8_t ybTime,
                               int controller) {
    TImageVerification result;
    // The first decode uses the project's day plan count to split the plan area the way the
    // project does.
    TDecodedImage image = DecodeImage(bytes, project.Plans().DayPlanCount());
    // Plans that do not split as the project's are told apart by their entries instead.
    if (!image.Complete) {
        // The second decode is kept only if it is complete. Otherwise the first result and its
        // damages stay.
        TDecodedImage alone = DecodeImage(bytes);
        if (alone.Complete) image = std::move(alone);
    }
    result.Damages = image.Damages;
    // With no records there is nothing to compare, so only the damages are returned and Controller
    // stays -1.
    if (image.Records.empty()) return result;
    // An explicit controller index takes the place of the one in the header.
    result.Controller = controller >= 0 ? controller : image.Header.ControllerIndex;
    // An index past the end of the controller list is reported as a header difference and ends the
    // check.
    if (result.Controller >= project.Controllers().Count()) {
        result.Differences.push_back({QStringLiteral("заголовок: номер контроллера"), -1, -1,
                                      QStringLiteral("до %1").arg(project.Controllers().Count() - 1),
                                      QString::number(result.Controller)});
        return result;
    }
    // An incomplete image keeps its damages and controller index but is not compared further.
    if (!image.Complete) return result;
    result.Differences =
        TVerifier(project, *project.Controllers()[result.Controller], image, ybTime).Run();
    return result;
}
