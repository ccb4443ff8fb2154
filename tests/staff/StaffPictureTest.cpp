// placeholder, filled in once the pictures are generated
