#pragma once
// An evening's worth of sample records, so the screenshots show a lived-in program.
namespace numora::shots {

void fillSampleBoxes();

} // namespace numora::shots
