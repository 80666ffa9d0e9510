// The fixture of the main menu and its shops: the game's own records and templates on a real screen stack,
// with a store and a video network that the test plays by hand. Screens of other areas are only noted in
// `opened`.
#pragma once

#include "foundation/di/container.h"
#include "shell/screens/root_view_model.h"
#include "support/binding/view_test.h"
#include "support/rules/meta_test.h"

namespace Tav::Kel {

class MainMenuTest : public Testing::ViewTest {
protected:
    /// With KEL_PICTURES naming a folder, the tests draw, and `Picture` saves there.
    MainMenuTest();
    void SetUp() override;
    void TearDown() override;

    void OpenMainMenu();
    /// Clicks, and waits for what that opens to settle.
    void Tap(std::string_view path);
    void Picture(const std::string& name);

    /// Gives the positive amounts and takes the negative ones, saves, and signals the change.
    void Grant(const Amounts& items);
    void CompleteCampaignBefore(int missionIndex);
    void StartPremium();
    void Pass(TimeSpan time);
    /// What the save file holds of a currency.
    int64_t Saved(const EntityRefId& currency) const;

    template <class T>
    const T* Record(const EntityRefId& id) const {
        return rules->reference->Get<T>(id);
    }
    int DialogCount() const { return root->foregroundDialogs().Count(); }

    const Ptr<FakeBank> bank = Make<FakeBank>();
    const Ptr<FakeVideoLoader> videos = Make<FakeVideoLoader>();
    const Ptr<RecordingSharedAnalytics> wire = Make<RecordingSharedAnalytics>();
    std::vector<std::string> opened;
    Ptr<RootViewModel> root;
    Ptr<PlayRules> rules;
    Ptr<MetaModel> meta;
    Ptr<IConfigurableScope> scope;

private:
    void RegisterModels(IScopeConfiguration& rows);
    void RegisterNeighbours(IScopeConfiguration& rows);

    DateTime now_{2030, 3, 10, 12, 0, 0, DateTimeKind::Utc};
};

}  // namespace Tav::Kel
