/*
 * Opens the game's store page at the configured address plus the application identifier, or shows
 * a dialog when no address is set.
 */
#include "sdk/store_page.h"

#include "engine/system/application.h"
#include "sdk/local/local_dialog.h"
#include "sdk/sdk.h"

namespace Tav {

void OpenStorePage() {
    const std::string& page = Sdk().settings->storePageUrl;
    if (page.empty()) {
        LocalDialog::Open("StorePageDialog").CloseWith("CloseStorePage", [] {});
    } else {
        Application::OpenUrl(page + Application::identifier());
    }
}

}  // namespace Tav
