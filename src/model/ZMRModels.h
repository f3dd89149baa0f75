#pragma once

#include "model/SafeObjList.h"
#include "model/ZMRPluginAbi.h"
#include "platform/Exception.h"

#include <QString>
#include <cstdint>
#include <memory>

class TSharedLibrary;
class TZMRModel;

// An error of a model plug-in.
class EZMRModel : public Exception {
public:
    using Exception::Exception;
};

// The monitoring an output offers, as a set of elements (bit e = element e).
enum TOutputFlag : uint8_t {
    ofNoMonitoring = 1 << 0,     // offers none of the others
    ofGreenMonitoring = 1 << 1,  // can monitor a green lamp
    ofRedMonitoring = 1 << 2,    // can monitor a red lamp
    ofThirdOption = 1 << 3,      // known to plug-ins, unused by the program
};
using TOutputFlags = uint8_t;

// The output flags a control-options word stands for.
TOutputFlags OutputFlagsFromCtlOptions(uint32_t options);

// One output (lamp switch) of a controller model. Every value is asked of the plug-in anew.
class TZMRModelOutput {
public:
    // Asks each value once, so that a plug-in failing for this output is refused at load time.
    TZMRModelOutput(TZMRModel& model, int32_t index);

    TZMRModel& Model() const { return model_; }
    int32_t Index() const { return index_; }
    TOutputFlags Flags() const;
    uint32_t Mask() const;
    QString Description() const;

private:
    TZMRModel& model_;
    int32_t index_;
};

// One input of a controller model.
class TZMRModelInput {
public:
    TZMRModelInput(TZMRModel& model, int32_t index) : model_(model), index_(index) {}
    TZMRModel& Model() const { return model_; }
    int32_t Index() const { return index_; }

private:
    TZMRModel& model_;
    int32_t index_;
};

// A controller model: one plug-in library loaded from the program folder.
class TZMRModel {
public:
    // Loads `fileName` from `folder` and checks the nine exports in their fixed order.
    // Throws Exception with the loader's text, or EZMRModel.
    TZMRModel(const QString& folder, const QString& fileName);
    ~TZMRModel();
    TZMRModel(const TZMRModel&) = delete;
    TZMRModel& operator=(const TZMRModel&) = delete;

    QString FileName() const { return fileName_; }
    QString Description() const;
    int32_t ID() const;
    uint8_t Revision() const;
    int OutputCount() const { return outputs_.Count(); }
    TZMRModelOutput* Outputs(int index) const { return outputs_[index]; }
    int InputCount() const;
    TZMRModelInput* Inputs(int index) const { return inputs_[index]; }

private:
    friend class TZMRModelOutput;
    uint32_t OutputCtlOptions(int32_t index) const;
    uint32_t OutputMask(int32_t index) const;
    QString OutputDescription(int32_t index) const;

    QString fileName_;
    std::unique_ptr<TSharedLibrary> library_;
    zmr_plugin::GetDescriptionA getDescription_ = nullptr;
    zmr_plugin::GetID getID_ = nullptr;
    zmr_plugin::GetRevision getRevision_ = nullptr;
    zmr_plugin::GetOutputCount getOutputCount_ = nullptr;
    zmr_plugin::GetOutputDescriptionA getOutputDescription_ = nullptr;
    zmr_plugin::GetOutputMask getOutputMask_ = nullptr;
    zmr_plugin::GetOutputCtlOptions getOutputCtlOptions_ = nullptr;
    zmr_plugin::GetInputCount getInputCount_ = nullptr;
    // Declared after the library so that they are freed before it is unloaded.
    TSafeObjList<TZMRModelOutput> outputs_;
    TSafeObjList<TZMRModelInput> inputs_;
};

// The models loaded at start-up, in their sorted order; fixed for the whole run.
class TZMRModelList : public TSafeObjList<TZMRModel> {
public:
    // The first model whose plug-in reports this identifier, or nullptr.
    TZMRModel* FindByID(int32_t id) const;
};
