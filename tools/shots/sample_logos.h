#pragma once
// Sample logos for the screenshots of the settings screen.
namespace numora::shots {

// The association's logo and two partners' logos, copied as the settings screen does.
void fillSampleLogos();

} // namespace numora::shots
