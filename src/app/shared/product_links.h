#pragma once
// Where the program points people: the product's web site, the donation pages, the
// developer and the artwork credits. One line each, so a move of the site is one edit.
namespace numora::links {

inline constexpr const char* kWebSite = "https://numora.example.org";
inline constexpr const char* kContactAddress = "contact@numora.example.org";
inline constexpr const char* kManualPath = "/index.php/manual";
inline constexpr const char* kLicencePath = "/index.php/licence";
inline constexpr const char* kPrivacyPath = "/index.php/app-privacy-policy";

inline constexpr const char* kDonationHost = "https://donate.example.org";  // path "/donate/"
inline constexpr const char* kDonationAccount = "dons@numora.example.org";
inline constexpr const char* kKofiPage = "https://ko-fi.example.org/numora";

inline constexpr const char* kDeveloperName = "L'équipe Numora";
inline constexpr const char* kDeveloperLinkedIn = "https://linkedin.example.org/in/numora";
inline constexpr const char* kDeveloperGitHub = "https://github.example.org/numora";

inline constexpr const char* kCredits[] = {
    "Icônes : Material Icons, licence Apache 2.0",
    "Illustrations et sons : dessinés et synthétisés pour Numora",
    "Police : DejaVu, licence libre",
};

} // namespace numora::links
