// The program of a layer check: it does nothing. Linking it with every object of one library and
// only the libraries that one declares it builds on fails when the library calls into a later one.
int main() {
    return 0;
}
