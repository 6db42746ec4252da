// How deep rapidxml itself nests a text: the reference the XML depth check is held
// against by its unit test and by the settings fuzzer.
#pragma once

#include <algorithm>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <utility>
#include <vector>

namespace testxml {

// Depth of the elements of rapidxml's document (default flags), or -1 when it refuses
// the text. Only for texts whose '<' count bounds the recursion.
inline int RapidxmlDepth(const std::string& xml) {
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(buffer.data());
    } catch (const rapidxml::parse_error&) {
        return -1;
    }
    int deepest = 0;
    std::vector<std::pair<const rapidxml::xml_node<char>*, int>> stack{{&doc, 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        for (auto* child = node->first_node(); child; child = child->next_sibling())
            if (child->type() == rapidxml::node_element) stack.push_back({child, depth + 1});
    }
    return deepest;
}

}  // namespace testxml
