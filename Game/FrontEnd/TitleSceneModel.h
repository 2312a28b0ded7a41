// The title scene's one model, shared by the file select, its confirmation window, the options and
// the credits through four contracts. It relays their requests to the title presenter as events
// (callbacks without arguments, ResponseReceived's void(const CvCallback&, bool)) and hands save
// slot deletion and copying to the save service, for its slots only.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/FrontEnd/TitleSceneFaces.h"

namespace Corvane::Speck
{
class TitleSceneModel : public ScriptObject,
                        public virtual ICreditsModel,
                        public virtual IFileConfirmModel,
                        public virtual IFileSelectModel,
                        public virtual IOptionModel
{
    SCRIPT_CLASS(TitleSceneModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TitleSceneModel")
public:
    void add_LoadRequested(CvCallback* callback) override { LoadRequested.push_back(callback); }
    void remove_LoadRequested(CvCallback* callback) override { RemoveLastSame(LoadRequested, callback); }
    void add_CancelledFileSelect(CvCallback* callback) override { CancelledFileSelect.push_back(callback); }
    void remove_CancelledFileSelect(CvCallback* callback) override { RemoveLastSame(CancelledFileSelect, callback); }
    void add_ResponseReceived(CvCallback* callback) override { ResponseReceived.push_back(callback); }
    void remove_ResponseReceived(CvCallback* callback) override { RemoveLastSame(ResponseReceived, callback); }
    void add_OptionSelected(CvCallback* callback) override { OptionSelected.push_back(callback); }
    void remove_OptionSelected(CvCallback* callback) override { RemoveLastSame(OptionSelected, callback); }
    void add_OptionClosed(CvCallback* callback) override { OptionClosed.push_back(callback); }
    void remove_OptionClosed(CvCallback* callback) override { RemoveLastSame(OptionClosed, callback); }
    void add_CreditsSelected(CvCallback* callback) override { CreditsSelected.push_back(callback); }
    void remove_CreditsSelected(CvCallback* callback) override { RemoveLastSame(CreditsSelected, callback); }
    void add_CreditsClosed(CvCallback* callback) override { CreditsClosed.push_back(callback); }
    void remove_CreditsClosed(CvCallback* callback) override { RemoveLastSame(CreditsClosed, callback); }

    void LoadGame() override { RaiseEvent(LoadRequested); }
    void CloseFileSelect() override { RaiseEvent(CancelledFileSelect); }
    void AnnounceResponse(bool successfulResponse) override { RaiseEvent(ResponseReceived, successfulResponse); }
    void SelectOption() override { RaiseEvent(OptionSelected); }
    void CloseOption() override { RaiseEvent(OptionClosed); }
    void SelectCredits() override { RaiseEvent(CreditsSelected); }
    void CloseCredits() override { RaiseEvent(CreditsClosed); }
    // A slot the save service lacks is logged and dropped: slot numbers name save files.
    void Delete(int32_t index) override;
    void Copy(int32_t sourceIndex, int32_t destinationIndex) override;

    CvCallbackList LoadRequested;
    CvCallbackList CancelledFileSelect;
    CvCallbackList ResponseReceived;
    CvCallbackList OptionSelected;
    CvCallbackList OptionClosed;
    CvCallbackList CreditsSelected;
    CvCallbackList CreditsClosed;
};
}
