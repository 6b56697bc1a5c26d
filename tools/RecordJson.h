#pragma once
// Any record of the data set as JSON, driven by the same layout that reads and writes it.
#include <nlohmann/json.hpp>

#include "store/Layout.h"
#include "store/PracticeSettings.h"
#include "store/TaxParameters.h"

namespace tools {

nlohmann::json RecordToJson(const store::Layout& layout, const void* record);
nlohmann::json PracticeSettingsToJson(const store::PracticeSettings& s);
nlohmann::json TaxParametersToJson(const store::TaxParameters& t);

} // namespace tools
