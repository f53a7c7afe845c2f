// Linked into tafeltempo.exe only. Asio starts Winsock from a static object in
// every file that includes it, which loads ws2_32 at program start even when no
// WEB line asks for the page; this object, made before those, tells Asio that
// the program starts Winsock itself, which web_server_start does.
#include <boost/asio/detail/winsock_init.hpp>

__attribute__((init_priority(101))) boost::asio::detail::winsock_init<>::manual winsock_on_demand;
