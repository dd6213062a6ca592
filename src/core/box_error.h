#pragma once
// The box store's failures and the texts they carry. These texts can reach the log
// through the screens, so they stay exactly as they are.
#include <stdexcept>
#include <string>

namespace numora {

class BoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kBoxClosedMessage = "Box has already been closed.";
inline constexpr const char* kNotEnoughBytesMessage = "Not enough bytes available.";
inline constexpr const char* kUnsupportedKeyMessage = "Unsupported key type. Frame might be corrupted.";
inline constexpr const char* kCompactEofMessage = "Could not compact box: Unexpected EOF.";
inline constexpr const char* kRecoveringMessage = "Recovering corrupted box.";
inline constexpr const char* kRestoringMessage = "Restoring compacted file.";

inline std::string unknownTypeIdMessage(int tag) {
    return "Cannot read, unknown typeId: " + std::to_string(tag) + ". Did you forget to register an adapter?";
}

} // namespace numora
