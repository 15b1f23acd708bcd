/*
 * Names the tones the radio stores by position: a CTCSS list in hertz and two DCS lists, normal
 * and inverted. BuildToneList joins them behind an off entry into one list for choosing, and
 * ToneText reads back a single entry by its index in that same joined list.
 */
#include "radio/tone_tables.h"

namespace qx418 {

// The radio stores a tone as its position in these lists, so their order is
// part of the image format. Neither list is sorted as a whole: each is a
// rising run followed by further entries.

const std::array<std::string_view, kCtcssToneCount> kCtcssTones = {
    "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0",
    "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9",
    "173.8", "179.9", "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6",
    "241.8", "250.3", "69.3",  "159.8", "183.5", "189.9", "196.6", "199.5", "206.5",
    "229.1", "254.1", "165.5", "171.3", "177.3", "60.7",  "64.7",
};

// Entry i here and entry i of kDcsInvertedTones name the same code, differing only in the last
// letter, so the two lists must keep the same order.
const std::array<std::string_view, kDcsCodeCount> kDcsNormalTones = {
    "D023N", "D025N", "D026N", "D031N", "D032N", "D043N", "D047N", "D051N", "D054N", "D065N",
    "D071N", "D072N", "D073N", "D074N", "D114N", "D115N", "D116N", "D125N", "D131N", "D132N",
    "D134N", "D143N", "D152N", "D155N", "D156N", "D162N", "D165N", "D172N", "D174N", "D205N",
    "D223N", "D226N", "D243N", "D244N", "D245N", "D251N", "D261N", "D263N", "D265N", "D271N",
    "D306N", "D311N", "D315N", "D331N", "D343N", "D346N", "D351N", "D364N", "D365N", "D371N",
    "D411N", "D412N", "D413N", "D423N", "D431N", "D432N", "D445N", "D464N", "D465N", "D466N",
    "D503N", "D506N", "D516N", "D532N", "D546N", "D565N", "D606N", "D612N", "D624N", "D627N",
    "D631N", "D632N", "D654N", "D662N", "D664N", "D703N", "D712N", "D723N", "D731N", "D732N",
    "D734N", "D743N", "D754N", "D053N", "D122N", "D036N", "D145N", "D212N", "D225N", "D246N",
    "D252N", "D255N", "D266N", "D274N", "D325N", "D332N", "D356N", "D446N", "D452N", "D454N",
    "D455N", "D462N", "D523N", "D526N",
};

const std::array<std::string_view, kDcsCodeCount> kDcsInvertedTones = {
    "D023I", "D025I", "D026I", "D031I", "D032I", "D043I", "D047I", "D051I", "D054I", "D065I",
    "D071I", "D072I", "D073I", "D074I", "D114I", "D115I", "D116I", "D125I", "D131I", "D132I",
    "D134I", "D143I", "D152I", "D155I", "D156I", "D162I", "D165I", "D172I", "D174I", "D205I",
    "D223I", "D226I", "D243I", "D244I", "D245I", "D251I", "D261I", "D263I", "D265I", "D271I",
    "D306I", "D311I", "D315I", "D331I", "D343I", "D346I", "D351I", "D364I", "D365I", "D371I",
    "D411I", "D412I", "D413I", "D423I", "D431I", "D432I", "D445I", "D464I", "D465I", "D466I",
    "D503I", "D506I", "D516I", "D532I", "D546I", "D565I", "D606I", "D612I", "D624I", "D627I",
    "D631I", "D632I", "D654I", "D662I", "D664I", "D703I", "D712I", "D723I", "D731I", "D732I",
    "D734I", "D743I", "D754I", "D053I", "D122I", "D036I", "D145I", "D212I", "D225I", "D246I",
    "D252I", "D255I", "D266I", "D274I", "D325I", "D332I", "D356I", "D446I", "D452I", "D454I",
    "D455I", "D462I", "D523I", "D526I",
};

// The joined list runs: index 0 the off text, then the CTCSS tones, then the normal DCS codes,
// then the inverted ones; its positions are the indices ToneText takes.
std::vector<std::string> BuildToneList(std::string_view offText) {
    std::vector<std::string> list;
    list.reserve(kToneListSize);
    list.emplace_back(offText);
    list.insert(list.end(), kCtcssTones.begin(), kCtcssTones.end());
    list.insert(list.end(), kDcsNormalTones.begin(), kDcsNormalTones.end());
    list.insert(list.end(), kDcsInvertedTones.begin(), kDcsInvertedTones.end());
    return list;
}

// Walks the same four runs as BuildToneList by subtracting each run's length in turn.
std::string ToneText(int index, std::string_view offText) {
    if (index == 0) {
        return std::string(offText);
    }
    if (index >= 1 && index <= kCtcssToneCount) {
        return std::string(kCtcssTones[static_cast<std::size_t>(index - 1)]);
    }
    // With the 52 CTCSS tones listed, index 53 becomes 0 here and gives D023N, while index 52 gave
    // 64.7 above.
    index -= kCtcssToneCount + 1;
    if (index >= 0 && index < kDcsCodeCount) {
        return std::string(kDcsNormalTones[static_cast<std::size_t>(index)]);
    }
    // With the 104 DCS codes listed, index 157 reaches 0 here and gives D023I.
    index -= kDcsCodeCount;
    if (index >= 0 && index < kDcsCodeCount) {
        return std::string(kDcsInvertedTones[static_cast<std::size_t>(index)]);
    }
    // Any other index, negative or past the last inverted code, gives an empty string rather than
    // throwing.
    return {};
}

} // namespace qx418
