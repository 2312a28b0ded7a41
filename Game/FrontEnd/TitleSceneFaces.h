// The four contracts of the title scene's one model, shared by the file select, its confirmation
// window, the options and the credits. Events are callbacks without arguments, ResponseReceived's
// void(const CvCallback&, bool).
//
// Holds IFileSelectModel, IOptionModel, ICreditsModel and IFileConfirmModel.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Model.h"

namespace Corvane::Speck
{
// What the file select can ask for. Model is a virtual base here and in the three contracts below,
// so a class that implements several of them holds a single Model and converts to it without
// ambiguity.
struct IFileSelectModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IFileSelectModel, kGameAssemblyName, "Corvane.Speck", "IFileSelectModel")
public:
    // TitleSceneModel appends callbacks without looking for duplicates, so one added twice is in
    // the list twice.
    virtual void add_LoadRequested(CvCallback* callback) = 0;
    virtual void remove_LoadRequested(CvCallback* callback) = 0;
    virtual void add_CancelledFileSelect(CvCallback* callback) = 0;
    virtual void remove_CancelledFileSelect(CvCallback* callback) = 0;
    virtual void add_OptionSelected(CvCallback* callback) = 0;
    virtual void remove_OptionSelected(CvCallback* callback) = 0;
    // Delete and Copy have no event: TitleSceneModel passes them straight to the save service.
    virtual void Delete(int32_t fileIndex) = 0;
    virtual void Copy(int32_t sourceFileIndex, int32_t targetFileIndex) = 0;
    virtual void SelectOption() = 0;
    virtual void CloseFileSelect() = 0;
    virtual void LoadGame() = 0;
};

// The title presenter answers CloseOption by going back to the files and SelectCredits by going on
// to the credits.
struct IOptionModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IOptionModel, kGameAssemblyName, "Corvane.Speck", "IOptionModel")
public:
    virtual void add_OptionClosed(CvCallback* callback) = 0;
    virtual void remove_OptionClosed(CvCallback* callback) = 0;
    virtual void add_CreditsSelected(CvCallback* callback) = 0;
    virtual void remove_CreditsSelected(CvCallback* callback) = 0;
    virtual void CloseOption() = 0;
    virtual void SelectCredits() = 0;
};

// Closing the credits leads back to the options, not to the start screen.
struct ICreditsModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(ICreditsModel, kGameAssemblyName, "Corvane.Speck", "ICreditsModel")
public:
    virtual void add_CreditsClosed(CvCallback* callback) = 0;
    virtual void remove_CreditsClosed(CvCallback* callback) = 0;
    virtual void CloseCredits() = 0;
};

// Carries the answer of the confirmation window to its listeners. The title presenter subscribes
// to the events of the other contracts but not to this one.
struct IFileConfirmModel : virtual Model
{
    SCRIPT_VIRTUAL_INTERFACE(IFileConfirmModel, kGameAssemblyName, "Corvane.Speck", "IFileConfirmModel")
public:
    virtual void add_ResponseReceived(CvCallback* callback) = 0;
    virtual void remove_ResponseReceived(CvCallback* callback) = 0;
    virtual void AnnounceResponse(bool confirmSuccess) = 0;
};
}
