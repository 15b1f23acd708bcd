// The program qx418_add_layer links around one layer's whole library: it runs
// nothing, it only has to link.
int main() {
    return 0;
}
