#pragma once

#include "model/SafeObjList.h"
#include "model/ZMRModels.h"

#include <QString>
#include <cstdint>

class TController;
class TControllerOutput;
class TZMRModelList;

// A project names a model that no loaded plug-in provides: "Модель контроллера с кодом 333 не
// найдена", and ": файл NAME" when the file that names it is known.
class EModelNotFound : public Exception {
public:
    explicit EModelNotFound(int32_t modelID, const QString& fileName = QString())
        : Exception(Text(modelID, fileName)), modelID_(modelID) {}

    int32_t ModelID() const { return modelID_; }

private:
    static QString Text(int32_t modelID, const QString& fileName) {
        const QString text =
            QStringLiteral("Модель контроллера с кодом %1 не найдена").arg(modelID);
        return fileName.isEmpty() ? text : QStringLiteral("%1: файл %2").arg(text, fileName);
    }

    int32_t modelID_;
};

// What a controller output knows of the direction whose lamp slot holds it.
class TOutputUser {
public:
    // The output is being destroyed: every lamp slot that holds it becomes empty.
    virtual void ReleaseOutput(TControllerOutput& output) = 0;
    // A call device: its outputs do not count as used when a controller is removed.
    virtual bool IsCallDevice() const = 0;

protected:
    ~TOutputUser() = default;
};

// One lamp switch of a controller, bound to at most one lamp slot of one direction.
class TControllerOutput {
public:
    TControllerOutput(TController& controller, TZMRModelOutput& modelOutput)
        : controller_(controller), modelOutput_(modelOutput) {}
    ~TControllerOutput();
    TControllerOutput(const TControllerOutput&) = delete;
    TControllerOutput& operator=(const TControllerOutput&) = delete;

    TController& Controller() const { return controller_; }
    TZMRModelOutput& ModelOutput() const { return modelOutput_; }
    TOutputUser* Direction() const { return direction_; }
    // Kept by the direction that binds or unbinds this output to its lamp slots.
    void SetDirection(TOutputUser* direction) { direction_ = direction; }
    bool IsFree() const { return direction_ == nullptr; }

private:
    TController& controller_;
    TZMRModelOutput& modelOutput_;
    TOutputUser* direction_ = nullptr;
};

// One input of a controller. Its call device is never set by the program itself.
class TControllerInput {
public:
    TControllerInput(TController& controller, TZMRModelInput& modelInput)
        : controller_(controller), modelInput_(modelInput) {}

    TController& Controller() const { return controller_; }
    TZMRModelInput& ModelInput() const { return modelInput_; }

private:
    TController& controller_;
    TZMRModelInput& modelInput_;
};

// Lamp types of the controller options byte, bit 0.
enum TLampType : uint8_t { ltIncandescent = 0, ltLED = 1 };

// A controller: an instance of a model with one output and one input per model output and input.
class TController {
public:
    explicit TController(TZMRModel& model, uint8_t options = 0);
    ~TController();
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;

    TZMRModel& Model() const { return model_; }
    int OutputCount() const { return outputs_.Count(); }
    TControllerOutput* Outputs(int index) const { return outputs_[index]; }
    int IndexOfOutput(const TControllerOutput* output) const { return outputs_.IndexOf(output); }
    int InputCount() const { return inputs_.Count(); }
    TControllerInput* Inputs(int index) const { return inputs_[index]; }

    uint8_t Options() const { return options_; }
    bool IsLED() const { return (options_ & 1u) != 0; }
    void SetLampType(TLampType type);

private:
    TZMRModel& model_;
    // Inputs are declared last so that they are freed first.
    TSafeObjList<TControllerOutput> outputs_;
    TSafeObjList<TControllerInput> inputs_;
    uint8_t options_ = 0;
};

// The controllers of a project in the order they were added.
class TControllerList : public TSafeObjList<TController> {
public:
    TController* AddController(TZMRModel& model);
    // For the project reader; EModelNotFound when no loaded model has the identifier.
    TController* AddController(const TZMRModelList& models, int32_t modelID, uint8_t options);
    void DeleteController(int index) { Delete(index); }

    // True when the controller at index exists and every output is free or feeds a call device.
    bool HasNoUsedOutputs(int index) const;

    // The first free output suited to a lamp slot; see the monitoring preferences in the source.
    TControllerOutput* FindFreeOutput(int slot) const;

    // "K1" with one controller, "2-K1" (1-based controller number) with several; empty for none.
    QString OutputName(const TControllerOutput* output) const;
};
