/*
 * Builds the batch of events for the statistics server and converts it to JSON text and back.
 * Create takes the device header once, AddEvent appends events and renews the header values that
 * may have changed, and GetSendStr stamps a request id and writes the text. Reading is strict: the
 * helpers throw at the first missing or mistyped member. Writer and reader share their member
 * names, so a name changed on one side only makes stored batches unreadable.
 */
#include "framework/statistics/ServerEventData.h"

#include <nlohmann/json.hpp>

#include <random>

#include "engine/json/JsonError.h"
#include "framework/app/TovlinApp.h"
#include "framework/statistics/ServerDeviceFacts.h"
#include "framework/util/TimeUtil.h"

namespace Lorq::Module::Statistic {

namespace {

using Doc = nlohmann::ordered_json;

Doc ToDoc(const std::vector<ExtraParameters>& pList) {
    // A default Doc is null, so the explicit array makes an empty list come out as [], which List
    // accepts, and not as null, which it refuses.
    Doc a = Doc::array();
    for (const auto& e : pList) {
        Doc o;
        o["name"] = e.name;
        o["value"] = e.value;
        a.push_back(std::move(o));
    }
    return a;
}

// The returned reference points into pObject and is valid only as long as that document lives.
const Doc& Member(const Doc& pObject, const char* pName) {
    auto it = pObject.find(pName);
    if (it == pObject.end()) throw Eng::JsonError(std::string("member \"") + pName + "\" is missing");
    return *it;
}

std::string Text(const Doc& pObject, const char* pName) {
    const Doc& v = Member(pObject, pName);
    // A null value reads as an empty string, while an absent member has already failed in Member.
    if (v.is_null()) return "";
    if (!v.is_string()) throw Eng::JsonError(std::string("member \"") + pName + "\" is not a string");
    return v.get<std::string>();
}

std::vector<ExtraParameters> List(const Doc& pObject, const char* pName) {
    const Doc& v = Member(pObject, pName);
    // Without this test the loop would walk the values of an object and take null for an empty
    // list.
    if (!v.is_array()) throw Eng::JsonError(std::string("member \"") + pName + "\" is not a list");
    std::vector<ExtraParameters> out;
    for (const Doc& e : v) {
        if (!e.is_object()) throw Eng::JsonError(std::string("member \"") + pName + "\" holds a non-object");
        out.emplace_back(Text(e, "name"), Text(e, "value"));
    }
    return out;
}

Doc EventDoc(const ServerEvent& pEvent) {
    // The ordered document keeps insertion order, so the order of these assignments is the member
    // order in the text.
    Doc o;
    o["eventName"] = pEvent.eventName;
    o["timeStamp"] = pEvent.timeStamp;
    o["trigger"] = pEvent.trigger;
    o["subGameId"] = pEvent.subGameId;
    o["subGameVersion"] = pEvent.subGameVersion;
    o["originalResult"] = pEvent.originalResult;
    o["extraParameters"] = ToDoc(pEvent.extraParameters);
    o["assets"] = ToDoc(pEvent.assets);
    return o;
}

ServerEvent EventFromDoc(const Doc& pDoc) {
    if (!pDoc.is_object()) throw Eng::JsonError("member \"events\" holds a non-object");
    ServerEvent ev;
    ev.eventName = Text(pDoc, "eventName");
    const Doc& stamp = Member(pDoc, "timeStamp");
    // Refuses numbers with a fraction or exponent: 1700000000000 passes, 1.7e12 is parsed as
    // floating point and fails.
    if (!stamp.is_number_integer()) throw Eng::JsonError("member \"timeStamp\" is not an integer");
    ev.timeStamp = stamp.get<std::int64_t>();
    ev.trigger = Text(pDoc, "trigger");
    ev.subGameId = Text(pDoc, "subGameId");
    ev.subGameVersion = Text(pDoc, "subGameVersion");
    ev.originalResult = Text(pDoc, "originalResult");
    ev.extraParameters = List(pDoc, "extraParameters");
    ev.assets = List(pDoc, "assets");
    return ev;
}

// The -1 selects compact output. The replace handler puts U+FFFD in place of invalid UTF-8 in
// event texts, where the default handler would throw and lose the whole batch text.
std::string Dump(const Doc& pDoc) { return pDoc.dump(-1, ' ', false, Doc::error_handler_t::replace); }

// Fills a version 4 UUID pattern; the dashes and the version digit 4 match neither branch and stay
// as they are.
std::string NewGuid() {
    static std::mt19937_64 sRandom{std::random_device{}()};
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x') c = kHex[nibble(sRandom)];
        else if (c == 'y') c = kHex[8 + nibble(sRandom) % 4];
    }
    return id;
}

} // namespace

ServerEvent::ServerEvent(const EventerArgs& pArgs)
    : eventName(pArgs.eventName), timeStamp(TimeUtil::GetUTCTimeMills()), trigger(pArgs.trigger), originalResult(pArgs.originalResult) {
    subGameId = ServerDeviceFacts::CurrentGameId();
    subGameVersion = ServerDeviceFacts::CurrentGameVersion();
    if (pArgs.extras) extraParameters = *pArgs.extras;
    // Both entries are present even when an amount is empty, so the list has two items in a fixed
    // order.
    assets = {{"dollar", pArgs.coins}, {"coin", pArgs.tokens}};
}

std::string ServerEvent::ToString() const { return Dump(EventDoc(*this)); }

ServerEvent ServerEvent::Parse(std::string_view pText) {
    // The false turns parser exceptions off; bad text comes back as a discarded value and is
    // raised as Eng::JsonError like the other failures.
    Doc doc = Doc::parse(pText, nullptr, false);
    if (doc.is_discarded()) throw Eng::JsonError("malformed JSON text");
    if (!doc.is_object()) throw Eng::JsonError("not a JSON object");
    return EventFromDoc(doc);
}

// Leaves requestId empty until GetSendStr and natural false until the first AddEvent.
ServerEventData ServerEventData::Create() {
    const ServerDeviceFacts facts = ServerDeviceFacts::Current();
    ServerEventData d;
    d.appId = facts.gameId;
    d.appsflyerId = facts.appsflyerId;
    d.adId = facts.adId;
    d.userId = facts.userId;
    d.deviceModel = facts.deviceModel;
    d.osVersion = facts.osVersion;
    d.deviceTimezone = facts.timeZone;
    d.deviceLanguage = facts.language;
    d.clientVersion = facts.clientVersion;
    d.network = facts.network;
    return d;
}

ServerEventData ServerEventData::Parse(std::string_view pText) {
    Doc doc = Doc::parse(pText, nullptr, false);
    if (doc.is_discarded()) throw Eng::JsonError("malformed JSON text");
    if (!doc.is_object()) throw Eng::JsonError("not a JSON object");
    ServerEventData d;
    d.appId = Text(doc, "appId");
    d.appsflyerId = Text(doc, "appsflyerId");
    d.adId = Text(doc, "adId");
    d.userId = Text(doc, "userId");
    d.abGroup = List(doc, "abGroup");
    d.deviceModel = Text(doc, "deviceModel");
    d.requestId = Text(doc, "requestId");
    d.os = Text(doc, "os");
    d.osVersion = Text(doc, "osVersion");
    d.deviceTimezone = Text(doc, "deviceTimezone");
    d.deviceLanguage = Text(doc, "deviceLanguage");
    d.clientVersion = Text(doc, "clientVersion");
    d.network = Text(doc, "network");
    const Doc& natural = Member(doc, "natural");
    if (!natural.is_boolean()) throw Eng::JsonError("member \"natural\" is not a boolean");
    d.natural = natural.get<bool>();
    d.extraParameters = List(doc, "extraParameters");
    const Doc& events = Member(doc, "events");
    if (!events.is_array()) throw Eng::JsonError("member \"events\" is not a list");
    for (const Doc& e : events) d.events.push_back(EventFromDoc(e));
    return d;
}

void ServerEventData::AddEvent(const EventerArgs& pArgs) {
    // The batch may be older than these two values, so they are read again here; the header then
    // shows them as of the last event added.
    appsflyerId = ServerDeviceFacts::CurrentAppsflyerId();
    natural = TovlinApp::isOrganic;
    events.emplace_back(pArgs);
}

std::string ServerEventData::GetSendStr() {
    // Changes the batch: two calls in a row give two different ids for the same events.
    requestId = NewGuid();
    return ToString();
}

std::string ServerEventData::ToString() const {
    Doc doc;
    doc["appId"] = appId;
    doc["appsflyerId"] = appsflyerId;
    doc["adId"] = adId;
    doc["userId"] = userId;
    doc["abGroup"] = ToDoc(abGroup);
    doc["deviceModel"] = deviceModel;
    doc["requestId"] = requestId;
    doc["os"] = os;
    doc["osVersion"] = osVersion;
    doc["deviceTimezone"] = deviceTimezone;
    doc["deviceLanguage"] = deviceLanguage;
    doc["clientVersion"] = clientVersion;
    doc["network"] = network;
    doc["natural"] = natural;
    doc["extraParameters"] = ToDoc(extraParameters);
    Doc list = Doc::array();
    for (const ServerEvent& e : events) list.push_back(EventDoc(e));
    doc["events"] = std::move(list);
    return Dump(doc);
}

} // namespace Lorq::Module::Statistic
