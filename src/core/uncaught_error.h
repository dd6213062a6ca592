#pragma once
// The rule by which an uncaught error is recognised as a failure of the audio player,
// after which sound effects are switched off for good.
#include <string>
#include <string_view>

namespace numora {

// The name of the audio player component as it appears in its errors.
inline constexpr std::string_view kAudioPlayerName = "AudioPlayer";

// Exact, case-sensitive substring tests.
bool isAudioFailure(std::string_view errorText);

std::string uncaughtErrorLogLine(std::string_view error, std::string_view stack);

} // namespace numora
