#pragma once
#include <string>

#include "engine/core/FieldTable.h"

namespace hunt {

// The store a remote text is for.
enum class RemoteData { OfflineAdsData = 0, AdsDataManager = 1, GameTunner = 2, Max_Ads_Controller = 3 };

// One remote text: its store, its file on the host and the text itself (the scene's, or the
// shipped one, until a fetched text that fits its store replaces it).
struct StringsRetirvialData {
    RemoteData remoteData = RemoteData::OfflineAdsData;
    std::string remote_File_Name;
    std::string data;

    static void Describe(engine::FieldTable<StringsRetirvialData>& t) {
        t.Field("remoteData", &StringsRetirvialData::remoteData);
        t.Field("remote_File_Name", &StringsRetirvialData::remote_File_Name);
        t.Field("data", &StringsRetirvialData::data);
    }
};

}  // namespace hunt
