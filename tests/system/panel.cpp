// A panel on an X server for the placement tests: a dock window along the left or top edge of a
// monitor that reserves that edge, as a desktop's task bar does, until it is ended.
// Usage: tessel_test_panel X Y WIDTH HEIGHT left|top
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window manager's work area: x, y, width, height of the first desktop, or none.
std::vector<uint32_t> WorkArea(xcb_connection_t* x, xcb_window_t root, xcb_atom_t name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x, xcb_get_property(x, 0, root, name, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::vector<uint32_t> area;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        area.assign(values, values + 4);
    }
    std::free(reply);
    return area;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT left|top\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const std::string edge = argv[5];
    // left, right, top, bottom, then the extent along each: left_start_y, left_end_y,
    // right_start_y, right_end_y, top_start_x, top_end_x, bottom_start_x, bottom_end_x. What
    // is reserved is counted from the root window's edge, up to the panel's far edge.
    uint32_t strut[12] = {};
    if (edge == "left") {
        strut[0] = uint32_t(x + width);
        strut[4] = uint32_t(y), strut[5] = uint32_t(y + height - 1);
    } else if (edge == "top") {
        strut[2] = uint32_t(y + height);
        strut[8] = uint32_t(x), strut[9] = uint32_t(x + width - 1);
    } else {
        std::fprintf(stderr, "%s: no edge %s\n", argv[0], edge.c_str());
        return 2;
    }

    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: no X server\n", argv[0]);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->black_pixel};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x),
                      int16_t(y), uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const xcb_atom_t dock = Atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    const auto announce = [&] {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                            Atom(connection, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                            strut);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                            Atom(connection, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    };
    announce();
    xcb_map_window(connection, window);
    xcb_flush(connection);
    // Stays until the server goes or the test ends it. openbox now and then never takes in a
    // panel mapped while it is still starting: as long as the work area does not leave the edge
    // out, the panel is mapped afresh once a second, which a window manager that runs handles.
    const xcb_atom_t workArea = Atom(connection, "_NET_WORKAREA");
    const auto reserved = [&] {
        const std::vector<uint32_t> area = WorkArea(connection, screen->root, workArea);
        return area.size() == 4 && (edge == "left" ? area[0] >= strut[0] : area[1] >= strut[2]);
    };
    pollfd server = {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!xcb_connection_has_error(connection)) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
        if (poll(&server, 1, 1000) == 0 && !reserved()) {
            xcb_unmap_window(connection, window);
            announce();
            xcb_map_window(connection, window);
            xcb_flush(connection);
        }
    }
    xcb_disconnect(connection);
    return 0;
}
