#pragma once
// The app store addresses the game opens: the details page of an app (its
// package id follows "?id="), this maker's developer page and the privacy page.
#include <string>
#include <string_view>

namespace ws::game::links {

inline constexpr std::string_view StoreDetailsPage = "https://play.example.com/store/apps/details?id=";
inline constexpr std::string_view DeveloperPage =
    "https://play.example.com/store/apps/developer?id=WildScopeStudio&hl=en&gl=US";
inline constexpr std::string_view PrivacyPage = "https://wildscope.example.com/privacy-policy";

// The details page of another game, telling it that the visitor came from this
// one (package id and identifier are inserted as they are).
inline std::string CrossPromotion(std::string_view packageId, std::string_view ownIdentifier) {
    std::string address(StoreDetailsPage);
    address += packageId;
    address += "&referrer=utm_source%3D";
    address += ownIdentifier;
    return address;
}

// This game's own details page (the rate button).
inline std::string OwnDetailsPage(std::string_view ownIdentifier) {
    return std::string(StoreDetailsPage) + std::string(ownIdentifier);
}

}  // namespace ws::game::links
