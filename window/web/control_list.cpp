// Writes the form's list of controls (window/form/form_controls.hpp) as the page's scripts and
// the site's build take it: run by Node.js at build time.
//   control_list module   an ES module: ids by the form's names, and controlIds by place
//   control_list json     the same as JSON, with the tab order, for the check of the markup
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "window/form/form_controls.hpp"

namespace {

using kavlo::form::Control;

// The form's own names of its controls, beside the ids they carry.
#define KAVLO_CONTROL_NAME(name) #name,
#define KAVLO_TAB_NAME(name, page) #name,
constexpr auto controlNames =
    std::to_array<std::string_view>({KAVLO_FORM_CONTROLS(KAVLO_CONTROL_NAME, KAVLO_TAB_NAME)});
#undef KAVLO_CONTROL_NAME
#undef KAVLO_TAB_NAME
static_assert(controlNames.size() == kavlo::form::controlIds.size());

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string idsByName(const char* between) {
    std::string written;
    for (std::size_t i = 0; i < controlNames.size(); ++i) {
        written += (i == 0 ? "" : ", ") + quoted(controlNames[i]) + between +
                   quoted(kavlo::form::controlIds[i]);
    }
    return written;
}

std::string idsInOrder() {
    std::string written;
    for (const std::string_view id : kavlo::form::controlIds) {
        written += (written.empty() ? "" : ", ") + quoted(id);
    }
    return written;
}

std::string tabOrder() {
    std::string written;
    for (const Control control : kavlo::form::tabOrder) {
        written += (written.empty() ? "" : ", ") + quoted(kavlo::form::idOf(control));
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "module") == 0) {
        std::printf(
            "// The form's controls (window/form/form_controls.hpp), written when the page is "
            "built.\n"
            "// Each control's id by the form's name of it.\n"
            "export const ids = Object.freeze({ %s });\n"
            "// The ids by the controls' places in the form's list, as the compiled form counts "
            "them.\n"
            "export const controlIds = Object.freeze([%s]);\n",
            idsByName(": ").c_str(), idsInOrder().c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "json") == 0) {
        std::printf("{\"ids\": {%s}, \"tabOrder\": [%s]}\n", idsByName(": ").c_str(),
                    tabOrder().c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: control_list module|json\n");
    return 2;
}
