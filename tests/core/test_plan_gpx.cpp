/*
 * Checks the GPX text made from flight plan legs by reading it back into a tree and comparing
 * names, order and coordinates with those legs. The tree comes from a small recursive parser: the
 * document step handles the declaration and anything after the root, the element step calls itself
 * for children, and the character step decodes both text and attribute values. These steps share
 * one read position and one error text. The last test feeds the parser broken documents, because
 * the other tests prove something only if it refuses them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/planning/plan_gpx.h"
#include "plan_test_support.h"

namespace {

// A minimal XML reader: declaration, nested elements, double-quoted attributes, text and the
// five predefined entities. Anything else fails, so a passing document is well-formed for it.
struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<XmlElement> children;
  // Character data directly inside the element, joined across its children: "<a>x<b/>y</a>" gives
  // "xy".
  std::string text;

  // Looks at direct children and returns the first match, or null. The pointer refers into
  // `children`, so it is valid only while that vector is neither changed nor destroyed.
  const XmlElement* Child(const std::string& n) const {
    for (const XmlElement& c : children) {
      if (c.name == n) return &c;
    }
    return nullptr;
  }
};

// Reads one document per object, since position and error are not reset. It keeps a view, so the
// text must outlive it.
class XmlReader {
 public:
  explicit XmlReader(std::string_view s) : s_(s) {}

  bool Document(XmlElement* root) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // declaration after leading space is not skipped here and fails later as an element without a
    // name.
    if (s_.rfind("<?xml ", 0) == 0) {
      const size_t end = s_.find("?>");
      if (end == std::string_view::npos) return Fail("unterminated declaration");
      i_ = end + 2;
    }
    SkipSpace();
    if (!Element(root)) return false;
    SkipSpace();
    // Only white space may follow the root: "<a></a><b/>" stops at 7 of 11 characters and is
    // refused.
    return i_ == s_.size() || Fail("text after the root element");
  }
  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can report and leave in one statement. Outer levels pass the
  // false on without another report, which keeps the innermost message.
  bool Fail(const std::string& what) {
    error_ = what + " at " + std::to_string(i_);
    return false;
  }
  void SkipSpace() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Gives an empty string when no name character is found; callers turn that into an error.
  std::string Name() {
    const size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == ':' ||
                              s_[i_] == '_' || s_[i_] == '-')) {
      ++i_;
    }
    return std::string(s_.substr(start, i_ - start));
  }
  // Character data up to `stop`, entities replaced.
  bool Chars(char stop, std::string* out) {
    while (i_ < s_.size() && s_[i_] != stop) {
      const char c = s_[i_];
      // In text '<' ends the loop before this check, so a raw '<' is caught here only inside an
      // attribute value. A raw '>' is refused in attributes but accepted in text.
      if (c == '<' || (stop == '"' && c == '>')) return Fail("raw markup character");
      if (c != '&') {
        *out += c;
        ++i_;
        continue;
      }
      // Replaced text is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
      static const std::pair<const char*, char> kEntities[] = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      bool known = false;
      for (const auto& [entity, ch] : kEntities) {
        if (s_.substr(i_).rfind(entity, 0) == 0) {
          *out += ch;
          i_ += std::strlen(entity);
          known = true;
          break;
        }
      }
      if (!known) return Fail("unknown entity");
    }
    // The stop character is left unread for the caller; running out of input before it is a
    // failure.
    return i_ < s_.size() || Fail("unexpected end");
  }
  bool Element(XmlElement* e) {
    if (i_ >= s_.size() || s_[i_] != '<') return Fail("element expected");
    ++i_;
    e->name = Name();
    if (e->name.empty()) return Fail("element name expected");
    while (true) {
      SkipSpace();
      if (i_ >= s_.size()) return Fail("unexpected end");
      if (s_.substr(i_, 2) == "/>") {
        i_ += 2;
        return true;
      }
      if (s_[i_] == '>') break;
      const std::string attribute = Name();
      if (attribute.empty() || s_.substr(i_, 2) != "=\"") return Fail("attribute expected");
      i_ += 2;
      std::string value;
      if (!Chars('"', &value)) return false;
      ++i_;
      // emplace keeps the first value and reports false for a name already present.
      if (!e->attributes.emplace(attribute, value).second) return Fail("repeated attribute");
    }
    ++i_;
    while (true) {
      if (!Chars('<', &e->text)) return false;
      if (s_.substr(i_, 2) == "</") {
        i_ += 2;
        if (Name() != e->name) return Fail("mismatched end tag of " + e->name);
        if (i_ >= s_.size() || s_[i_] != '>') return Fail("end tag not closed");
        ++i_;
        return true;
      }
      // The child is parsed in place. The recursion adds to the child's own vector, not to this
      // one, so the pointer stays valid.
      e->children.emplace_back();
      if (!Element(&e->children.back())) return false;
    }
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
};

// Uses EXPECT because ASSERT needs a void function; after a failure the partly filled tree is
// returned.
XmlElement ParseOrFail(const std::string& text) {
  XmlElement root;
  XmlReader reader(text);
  EXPECT_TRUE(reader.Document(&root)) << reader.error() << "\n" << text;
  return root;
}

class PlanGpx : public PlanFixture {};

}  // namespace

TEST_F(PlanGpx, EveryWaypointInRouteOrderWithGpxSigns) {
  LocationLookup l = lookup();
  const FlightPlanResult plan =
      ComputeFlightPlan({"WEST ORIG NV EAST KSEA", "100", "", "", false, 0}, l);
  ASSERT_EQ(plan.legs.size(), 5u);
  const XmlElement gpx = ParseOrFail(FlightPlanGpx(plan.legs));
  EXPECT_EQ(gpx.name, "gpx");
  EXPECT_EQ(gpx.attributes.at("version"), "1.1");
  EXPECT_EQ(gpx.attributes.at("xmlns"), "http://www.topografix.com/GPX/1/1");
  ASSERT_EQ(gpx.children.size(), 1u);
  const XmlElement& rte = gpx.children[0];
  ASSERT_EQ(rte.name, "rte");
  EXPECT_EQ(rte.Child("name")->text, "WEST ORIG NV EAST KSEA");
  std::vector<const XmlElement*> points;
  for (const XmlElement& c : rte.children) {
    if (c.name == "rtept") points.push_back(&c);
  }
  ASSERT_EQ(points.size(), plan.legs.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const PlanLeg& leg = plan.legs[i];
    EXPECT_EQ(points[i]->Child("name")->text, leg.identifier);
    EXPECT_EQ(points[i]->Child("desc")->text, leg.name);
    // Legs hold arc-seconds with west positive, GPX holds degrees with east positive. A leg at
    // 3600 west therefore reads -1. The tolerance covers rounding to six decimals.
    EXPECT_NEAR(std::atof(points[i]->attributes.at("lat").c_str()), leg.latitude / 3600, 1e-6);
    EXPECT_NEAR(std::atof(points[i]->attributes.at("lon").c_str()), -leg.longitude / 3600, 1e-6);
  }
  EXPECT_EQ(points[0]->Child("type")->text, "User waypoint");
  EXPECT_EQ(points[1]->Child("type")->text, "Airport");
  EXPECT_EQ(points[2]->Child("type")->text, "Navaid");
  EXPECT_EQ(points[3]->attributes.at("lon"), "1.000000");   // one degree east
  EXPECT_EQ(points[0]->attributes.at("lon"), "-1.000000");  // one degree west
}

// The control byte is dropped, the stray byte FF becomes '?', and the valid two-byte letter is
// kept.
TEST(PlanGpxText, MarkupCharactersAreEscapedAndBadBytesReplaced) {
  PlanLeg a;
  a.identifier = "A&B<1>";
  a.name = "Bob's \"strip\"\x01 caf\xC3\xA9 \xFF";
  a.longitude = 180 * 3600 * -1.0;  // 180 E is written as -180
  PlanLeg b;
  b.identifier = "C";
  const std::string text = FlightPlanGpx({a, b}, "Route & \"name\"");
  const XmlElement gpx = ParseOrFail(text);
  const XmlElement& rte = gpx.children.at(0);
  EXPECT_EQ(rte.Child("name")->text, "Route & \"name\"");
  const XmlElement* first = rte.Child("rtept");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Child("name")->text, "A&B<1>");
  EXPECT_EQ(first->Child("desc")->text, "Bob's \"strip\" caf\xC3\xA9 ?");
  EXPECT_EQ(first->attributes.at("lon"), "-180.000000");
  EXPECT_EQ(rte.children.back().Child("desc"), nullptr);  // no name, no desc
}

// With no legs there is no name element either, yet the route element is still written.
TEST(PlanGpxText, EmptyPlanIsAnEmptyRoute) {
  const XmlElement gpx = ParseOrFail(FlightPlanGpx({}));
  ASSERT_EQ(gpx.children.size(), 1u);
  EXPECT_TRUE(gpx.children[0].children.empty());
}

TEST(PlanGpxText, TheCheckerRefusesBrokenDocuments) {
  for (const char* bad : {"<a>&x;</a>", "<a>& </a>", "<a><b></a></b>", "<a x=\"<\"/>", "<a>",
                          "<a></a><b/>", "<a x=\"1\" x=\"2\"/>"}) {
    XmlElement root;
    EXPECT_FALSE(XmlReader(bad).Document(&root)) << bad;
  }
}
