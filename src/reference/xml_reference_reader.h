// Loads reference records from their XML form: all of them, linked and filled, or none.
//
//   <reference><table><records refClass="PetRef"><record id="id_pet_a" price="sc=100,hc=5"/>...
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reference/reference.h"

namespace Tav::XMLReferenceReader {

using ErrorLog = std::function<void(const std::string& message)>;

/// Creates the classes of the Creator table. A group of any other class is skipped and reported to
/// `logError`, which defaults to the process's error log. Of two records with one id the later wins.
EntityDictionary CreateFromXML(std::string_view xml, const ErrorLog& logError = {});
EntityDictionary CreateFromXML(Stream& xmlStream, const ErrorLog& logError = {});

}  // namespace Tav::XMLReferenceReader
