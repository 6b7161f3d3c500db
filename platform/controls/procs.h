// The window procedures of the control classes.
#pragma once

#include "win16/controls.h"

namespace orv::controls {

// Each procedure has the standard window-procedure signature. scrollbar_proc attaches its state on
// WM_NCCREATE and passes any message that arrives without that state to DefWindowProc.
LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT listbox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT combobox_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT scrollbar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT bor_button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT bor_check_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT bor_radio_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT bor_shade_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace orv::controls
