// Asio's and Beast's own compiled parts, built once here instead of inline
// in every file that uses them (BOOST_*_SEPARATE_COMPILATION): the server's
// file is the slowest to compile in the tree, sanitizer builds most of all.
#include <boost/asio/impl/src.hpp>
#include <boost/beast/src.hpp>
