#pragma once
#include <string>
#include <string_view>

namespace hunt {

// The store's page of this application, a secure address the rating and the share buttons hand
// on. The store's host and the path of its details page are the build's configuration.
struct MarketPage {
    static inline std::string host = "store.example";
    static inline std::string detailsPath = "/store/apps/details";

    // https://<host><detailsPath>?id=<the running application's identifier, percent-encoded>
    static std::string Url();
};

// `text` with every byte outside A-Z a-z 0-9 - . _ ~ (and `keep`) written as %XX, for a query or
// mail field.
std::string PercentEncode(std::string_view text, std::string_view keep = "");

// Whether `text` is a store package id: dot-separated segments of letters, digits and
// underscores, each starting with a letter ("com.example.game").
bool IsPackageId(std::string_view text);

}  // namespace hunt
