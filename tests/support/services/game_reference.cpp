/*
 * Loads the built reference XML after cutting off its outer tags, so that LoadReference gets bare
 * record groups.
 */
#include "support/services/game_reference.h"

#include "runtime/base/text.h"
#include "services/resources/reference_source.h"
#include "support/content/load_reference.h"

namespace Tav::Testing {

Ptr<IReference> LoadGameReference() {
    return Kel::LoadReference(
        ReplaceAll(ReplaceAll(BuildReferenceXml(), "<reference><table>", ""), "</table></reference>", ""));
}

}  // namespace Tav::Testing
