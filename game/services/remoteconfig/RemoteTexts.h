#pragma once
// Remote texts are outside input: each is checked against its store before it goes anywhere.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/services/remoteconfig/RemoteData.h"

namespace hunt {

// The type of the store a kind of text overwrites; none for a kind that has no store.
const engine::TypeInfo* RemoteStoreType(RemoteData kind);
// The live store of that kind, or none.
engine::Object* RemoteStore(RemoteData kind);

// Whether `text` would be taken by a store of its kind: one JSON object, without a byte order mark,
// within the nesting limit, whose known members have their fields' types. Kind 3 texts need only be
// a JSON object. On false `fault` holds one line naming `source`.
bool TextFitsStore(RemoteData kind, std::string_view text, std::string_view source, std::string* fault);

// Overwrites the live store of its kind from `text`. An empty text changes nothing; a text that
// does not fit, an unknown kind or a missing store are logged, change nothing and give false.
bool ApplyRemoteText(RemoteData kind, std::string_view text, std::string_view source);

// A project id or file name: one or more of [A-Za-z0-9._-], and not only dots.
bool IsSafeRemoteName(std::string_view name);

// base + project + "/raw/" + file, when the base is an https address ending in a slash, both names
// are safe and the result reaches the base's host; else none.
std::optional<std::string> RemoteAddress(const std::string& base, const std::string& project, const std::string& file);

}  // namespace hunt
