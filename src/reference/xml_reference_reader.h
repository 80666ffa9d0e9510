// Loads reference records from their XML form: all of them, linked and filled, or none.
//
//   <reference><table><records refClass="PetRef"><record id="id_pet_a" price="sc=100,hc=5"/>...
#pragma once

#include <string_view>

#include "reference/error_log.h"
#include "reference/reference.h"

namespace Tav::XMLReferenceReader {

/// Creates the classes of the Creator table. A group of any other class is skipped and logged; an attribute
/// that names no member is ignored. Of two records with one id the later wins, in the place of the first.
/// Malformed XML throws InvalidDataException.
EntityDictionary CreateFromXML(std::string_view xml, const ReferenceErrorLog& logError = LogToStandardError);
EntityDictionary CreateFromXML(Stream& xmlStream, const ReferenceErrorLog& logError = LogToStandardError);

}  // namespace Tav::XMLReferenceReader
