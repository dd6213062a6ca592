#pragma once
// Where the program points people: the product's web site, the contact address, the
// donation pages, the developer and the artwork credits. One line each, so a move of the
// site is one edit. A donation or developer address left empty hides its button: the
// program offers no link that leads nowhere. The manual, the licence and the privacy page
// are inside the program.
#include <string_view>

namespace numora::links {

inline constexpr const char* kWebSite = "https://numora.example.org";  // printed on the cards
inline constexpr const char* kContactAddress = "contact@numora.example.org";

inline constexpr const char* kDonationHost = "";  // the donation page is its path "/donate/"
inline constexpr const char* kDonationAccount = "";
inline constexpr const char* kKofiPage = "";

inline constexpr const char* kDeveloperName = "L'équipe Numora";
inline constexpr const char* kDeveloperLinkedIn = "";
inline constexpr const char* kDeveloperGitHub = "";

inline constexpr const char* kCredits[] = {
    "Icônes : Material Icons, licence Apache 2.0",
    "Illustrations et sons : dessinés et synthétisés pour Numora",
    "Police : DejaVu, licence libre",
};

// The addresses the dashboard's buttons open, as built; tests offer others.
struct OutsideLinks {
    std::string_view donationHost = kDonationHost;
    std::string_view donationAccount = kDonationAccount;
    std::string_view kofiPage = kKofiPage;
    std::string_view linkedIn = kDeveloperLinkedIn;
    std::string_view gitHub = kDeveloperGitHub;
};

} // namespace numora::links
