/*
 * Clicks the open dialog through the engine's own input, and reads messages back from the services
 * log file.
 */
#include "support/sdk/stand_in_helpers.h"

#include <fstream>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene.h"
#include "sdk/local/local_dialog.h"
#include "sdk/local/local_log.h"

namespace Tav::Testing {

void ClickStandInButton(TestEngine& engine, const std::string& name) {
    engine.Advance(0.5);  // The dialog's entrance.
    const LocalDialog& dialog = Require(Scenes::FindFirst<LocalDialog>());
    engine.Click(Require(dialog.Part(name).GetComponent<RectTransform>()).ScreenRect().center());
}

std::vector<std::string> ServiceLog(const std::string& service) {
    // The leading space keeps a service from matching the tail of a longer name.
    const std::string label = " " + service + ": ";
    std::vector<std::string> messages;
    std::ifstream file(LocalLog::servicesPath());
    for (std::string line; std::getline(file, line);) {
        // For "social", a line "12:00 social: shared" yields "shared"; lines without the label are
        // skipped.
        if (const size_t at = line.find(label); at != line.npos)
            messages.push_back(line.substr(at + label.size()));
    }
    return messages;
}

}  // namespace Tav::Testing
