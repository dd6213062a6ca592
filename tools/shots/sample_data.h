#pragma once
// An evening's worth of sample records, so the screenshots show a lived-in program.
namespace numora::shots {

void fillSampleBoxes();
// Adds cards numbered after the sample ones, up to `total` cards in all.
void fillManyCards(int total);
// The association's logo and two partners' logos, copied as the settings screen does.
void fillSampleLogos();

} // namespace numora::shots
