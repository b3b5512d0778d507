// The program of every check_links_<x>_rules target (see lease_link_check in
// the top CMakeLists.txt): it does nothing; what matters is that it links.
int main()
{
    return 0;
}
