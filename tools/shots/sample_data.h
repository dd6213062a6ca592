#pragma once
// An evening's worth of sample records, so the screenshots show a lived-in program.
namespace numora::shots {

void fillSampleBoxes();
// Adds cards numbered after the sample ones, up to `total` cards in all.
void fillManyCards(int total);

} // namespace numora::shots
